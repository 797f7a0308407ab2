# Sorvanta: نصوص المحرك باللغة العربية.
# لكل اللغات المعرّفات نفسها بالترتيب نفسه والمتغيرات نفسها.
# رسائل فقط: لا مصطلحات ولا سمات ولا دوال؛ الأرقام تصل وسائطَ فقط.
# يحيط النص كل متغير يكتبه بالعلامتين U+2068 وU+2069.

## الدول
pais-br = البرازيل
pais-pt = البرتغال
pais-es = إسبانيا
pais-fr = فرنسا
pais-de = ألمانيا
pais-it = إيطاليا
pais-ue = دولة أخرى في الاتحاد الأوروبي
pais-uk = المملكة المتحدة
pais-us-ca = الولايات المتحدة (كاليفورنيا)
pais-us = الولايات المتحدة (ولايات أخرى)
pais-ca = كندا
pais-jp = اليابان
pais-ar = الأرجنتين
pais-mx = المكسيك
pais-co = كولومبيا
pais-outro = دولة أخرى

## هيئات حماية البيانات
autoridade-br = ANPD، الهيئة الوطنية لحماية البيانات في البرازيل (وفي الشكاوى ضد الشركات: consumidor.gov.br)
autoridade-pt = CNPD، اللجنة الوطنية لحماية البيانات في البرتغال
autoridade-es = AEPD، الوكالة الإسبانية لحماية البيانات (Agencia Española de Protección de Datos)
autoridade-fr = CNIL، اللجنة الوطنية للمعلوماتية والحريات (Commission nationale de l'informatique et des libertés)
autoridade-de = هيئة حماية البيانات في ولايتك (أو BfDI، الهيئة الاتحادية)
autoridade-it = Garante per la protezione dei dati personali (الهيئة الإيطالية لحماية البيانات الشخصية)
autoridade-ue = هيئة حماية البيانات في بلدك (القائمة على موقع المجلس الأوروبي لحماية البيانات)
autoridade-uk = ICO، مكتب مفوض المعلومات (Information Commissioner's Office)
autoridade-us-ca = CPPA، وكالة كاليفورنيا لحماية الخصوصية (California Privacy Protection Agency)
autoridade-us = المدعي العام (Attorney General) في ولايتك
autoridade-ca = OPC، مكتب مفوض الخصوصية في كندا (Office of the Privacy Commissioner of Canada)، وفي كيبيك: Commission d'accès à l'information
autoridade-jp = PPC، لجنة حماية المعلومات الشخصية (個人情報保護委員会)
autoridade-ar = AAIP، وكالة الوصول إلى المعلومات العامة (Agencia de Acceso a la Información Pública)
autoridade-mx = Secretaría Anticorrupción y Buen Gobierno (التي تولّت مهام المعهد الوطني INAI السابق)
autoridade-co = SIC، هيئة الرقابة على الصناعة والتجارة (Superintendencia de Industria y Comercio)
autoridade-outro = هيئة حماية البيانات أو حماية المستهلك في بلدك

## القوانين: الاسم الكامل والملاحظة والاسم المختصر
lei-lgpd-nome = القانون العام لحماية البيانات في البرازيل (القانون رقم 13.709/2018)
lei-lgpd-nota = يحدد قانون LGPD مهلة 15 يومًا للرد الكامل على طلب الاطلاع (المادة 19، البند II). وللحذف أو إيقاف الاستخدام، يشترط ردًا فوريًا أو شرحًا للسبب (المادة 18، الفقرة 4)؛ ويستخدم التطبيق مهلة الخمسة عشر يومًا نفسها لتذكيرك بالمتابعة. الطلب مجاني (المادة 18، الفقرة 5). ويجوز أن تبقى البيانات التي يُلزم القانون الشركة بحفظها، لكن عليها أن تبيّن ما هي.
lei-gdpr-nome = اللائحة العامة لحماية البيانات في الاتحاد الأوروبي (GDPR)
lei-gdpr-nota = أمام الشركة شهر واحد للرد (المادة 12(3))، قابل للتمديد شهرين آخرين في الحالات المعقدة، مع إشعار خلال الشهر الأول. الطلب مجاني. وفي التسويق المباشر، لا يجوز رفض الاعتراض (المادة 21(3)).
lei-uk-gdpr-nome = UK GDPR وقانون Data Protection Act 2018 (المملكة المتحدة)
lei-uk-gdpr-nota = القواعد نفسها كما في GDPR: شهر واحد للرد، قابل للتمديد شهرين آخرين في الحالات المعقدة. الطلب مجاني.
lei-ccpa-nome = California Consumer Privacy Act (قانون خصوصية المستهلك في كاليفورنيا) بصيغته المعدّلة بقانون CPRA
lei-ccpa-nota = 45 يومًا للحذف أو الإفصاح، قابلة للتمديد مرة واحدة 45 يومًا أخرى مع إشعار؛ ويجب تنفيذ طلب عدم البيع أو المشاركة خلال 15 يوم عمل. ويرد وسطاء البيانات المسجلون أيضًا عبر منصة DROP التابعة لحكومة كاليفورنيا، التي ترسل طلبًا واحدًا إليهم جميعًا.
lei-eua-sigla = قوانين الولايات الأمريكية
lei-eua-nome = قوانين الخصوصية في الولايات الأمريكية وسياسات الإزالة الخاصة بالمواقع نفسها
lei-eua-nota = خارج كاليفورنيا، تمنح عدة ولايات (مثل فرجينيا وكولورادو وكونيتيكت وتكساس) الحق في الحذف وفي رفض بيع البيانات، مع 45 يومًا للرد. وحتى حيث لا يوجد قانون، توفر مواقع البحث عن الأشخاص عادةً نموذج إزالة متاحًا للجميع.
lei-pipeda-nome = Personal Information Protection and Electronic Documents Act (قانون حماية المعلومات الشخصية والوثائق الإلكترونية، كندا)
lei-pipeda-nota = 30 يومًا للرد على طلب الاطلاع. يتيح قانون PIPEDA سحب الموافقة وطلب التصحيح؛ وفي كيبيك، يمنح القانون 25 أيضًا الحق في الحذف وفي إزالة الفهرسة.
lei-appi-nome = قانون حماية المعلومات الشخصية في اليابان (個人情報保護法)
lei-appi-nota = يطلب القانون الرد دون تأخير، من غير عدد محدد من الأيام؛ ويستخدم التطبيق 14 يومًا مرجعًا للمتابعة. والشركات التي تتداول قوائم الأشخاص (名簿業者) ملزمة بالتوقف عندما يطلب الشخص ذلك (opt-out)، وهي مسجلة لدى PPC.
lei-argentina-sigla = القانون 25.326
lei-argentina-nome = Ley 25.326 de Protección de los Datos Personales (قانون حماية البيانات الشخصية، الأرجنتين)
lei-argentina-nota = 10 أيام تقويمية للاطلاع (المادة 14) و5 أيام عمل للتصحيح أو الحذف (المادة 16). الطلب مجاني.
lei-mexico-nome = Ley Federal de Protección de Datos Personales en Posesión de los Particulares (القانون الاتحادي لحماية البيانات الشخصية لدى الجهات الخاصة، المكسيك)
lei-mexico-nota = أمام الشركة 20 يومًا للرد و15 يومًا أخرى لتنفيذ ما وافقت عليه (حقوق ARCO: الاطلاع والتصحيح والإلغاء والاعتراض).
lei-colombia-sigla = القانون 1581
lei-colombia-nome = Ley 1581 de 2012 de Protección de Datos Personales (قانون حماية البيانات الشخصية لسنة 2012، كولومبيا)
lei-colombia-nota = 10 أيام عمل للاستفسارات (الاطلاع، المادة 14) و15 يوم عمل للشكاوى، مثل الحذف أو التصحيح (المادة 15).
lei-generica-sigla = القانون المحلي
lei-generica-nome = قانون حماية البيانات في بلدك
lei-generica-nota = في غياب قانون يعرفه التطبيق، تطلب الرسالة الإزالة استنادًا إلى سياسة الخصوصية للموقع وإلى القانون المعمول به، ويستخدم التطبيق 30 يومًا مرجعًا.

## أنواع الطلبات
tipo-exclusao = حذف بياناتي
tipo-acesso = معرفة البيانات التي يحتفظون بها عني
tipo-oposicao = التوقف عن بيعها أو استخدامها في الإعلانات

## المهل ($n هو العدد)
prazo-corridos =
    { $n ->
        [one] يوم واحد
        [two] يومان
        [few] ⁨{ $n }⁩ أيام
       *[other] ⁨{ $n }⁩ يومًا
    }
prazo-uteis =
    { $n ->
        [one] يوم عمل واحد
        [two] يوما عمل
        [few] ⁨{ $n }⁩ أيام عمل
       *[other] ⁨{ $n }⁩ يوم عمل
    }
prazo-meses =
    { $n ->
        [one] شهر واحد
        [two] شهران
        [few] ⁨{ $n }⁩ أشهر
       *[other] ⁨{ $n }⁩ شهرًا
    }

## فئات الدليل
categoria-busca-pessoas = البحث عن الأشخاص
categoria-corretor = وسطاء البيانات
categoria-credito = مكاتب الائتمان
categoria-telemarketing = المكالمات والإعلانات
categoria-buscador = محركات البحث
categoria-registro-publico = القضايا والسجلات العامة
categoria-vazamentos = تسريبات البيانات
categoria-conta = حسابات باسمك

## حالة الموقع
estado-site-a-conferir = بانتظار التحقق
estado-site-encontrado = بياناتي موجودة هناك
estado-site-nao-encontrado = لم أجدها
estado-site-pedido-feito = تم تقديم الطلب
estado-site-removido = تمت الإزالة

## حالة الطلب
estado-pedido-rascunho = مسودة (لم تُرسل)
estado-pedido-enviado = أُرسل، بانتظار الرد
estado-pedido-em-andamento = قيد المعالجة
estado-pedido-atendido = تمت الاستجابة
estado-pedido-recusado = مرفوض

## التذكيرات
aviso-prazo-vencido = ⁨{ $empresa }⁩: انتهت المهلة في ⁨{ $data }⁩ دون حل. أرسل رسالة متابعة أو قدّم شكوى إلى الهيئة الرقابية.
aviso-vence-logo = ⁨{ $empresa }⁩: تنتهي مهلة الرد في ⁨{ $data }⁩.
aviso-reconferir = ⁨{ $site }⁩: بلغ عدد الأيام منذ إزالة البيانات ⁨{ $dias }⁩. كثيرًا ما تعيد مواقع كهذه نشرها؛ تحقّق منها.

## نصائح فحص كلمة المرور
senha-conselho-limpa = كلمة المرور هذه لا تظهر في التسريبات المعروفة. هذا لا يعني أنها قوية: استخدم كلمة مرور طويلة ومختلفة لكل خدمة، وفعّل التحقق بخطوتين.
senha-conselho-vazou = كلمة المرور هذه سُرّبت من قبل، وهي في القوائم التي يجربها المحتالون أولًا. غيّرها في كل الخدمات التي تستخدمها فيها، بكلمة مرور مختلفة لكل خدمة، وفعّل التحقق بخطوتين.

## الأخطاء
erro-nao-e-relatorio = ليس تقريرًا: ⁨{ $caminho }⁩
erro-copia-invalida = الملف ليس نسخة من Sorvanta (⁨{ $mensagem }⁩)
erro-dados-mudando = كان برنامج آخر يغيّر ملف البيانات؛ حاول مرة أخرى

## تقرير الشخص
relatorio-titulo = طلبات الخصوصية · ⁨{ $nome }⁩ · ⁨{ $data }⁩
relatorio-h1 = طلبات بشأن البيانات الشخصية لـ ⁨{ $nome }⁩
relatorio-gerado = ⁨{ $app }⁩ · أُنشئ في ⁨{ $data }⁩ · ⁨{ $pais }⁩
relatorio-lei = القانون المطبق: ⁨{ $lei }⁩. الهيئة الرقابية: ⁨{ $autoridade }⁩.
relatorio-pedidos = الطلبات
relatorio-nenhum = لا توجد طلبات مسجلة.
relatorio-col-empresa = الشركة
relatorio-col-pedido = الطلب
relatorio-col-enviado = تاريخ الإرسال
relatorio-col-prazo = المهلة
relatorio-col-situacao = الحالة
relatorio-col-protocolo = المرجع والملاحظات
relatorio-vencido = (انقضت المهلة)
relatorio-sites = المواقع التي تم التحقق منها
relatorio-col-site = الموقع
relatorio-col-data = التاريخ
relatorio-col-pagina = الصفحة
relatorio-rodape = تقرير أعدّه الشخص بنفسه من ملاحظاته في التطبيق. احتفظ أيضًا بنسخ من رسائل البريد الإلكتروني المرسلة والمستلمة، فهي دليل الطلب.

## التشغيل
inicio-sem-resposta = Sorvanta مفتوح بالفعل، لكنه لا يستجيب

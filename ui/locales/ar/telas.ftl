# نصوص شاشات Sorvanta. عبارات المحرك (الدول والقوانين والمهل والدليل والتذكيرات) موجودة في
# privacidade.ftl و privacidade-catalogo.ftl، وتقرؤها الشاشات أيضًا.

## الشريط العلوي

tb-privado = بياناتك تبقى على هذا الحاسوب
tb-idioma = اللغة
tb-tema = المظهر الفاتح/الداكن
tb-minimizar = تصغير
tb-maximizar = تكبير
tb-fechar = إغلاق

## القائمة الجانبية

nav-secoes = الأقسام
nav-pessoa = الشخص
nav-inicio = الرئيسية
nav-inicio-sub = التذكيرات والخطوات التالية
nav-sites = أين بياناتي
nav-sites-sub = مواقع بلدك، مع طريقة الإزالة
nav-pedidos = الطلبات
nav-pedidos-sub = الرسائل المرسلة والمهل
nav-pedidos-aguardando = { $n ->
    [one] طلب واحد بانتظار الرد
   *[other] بانتظار الرد: ⁨{ $n }⁩
}
nav-senha = كلمة مرور مسرّبة
nav-senha-sub = تحقّق دون إرسال كلمة المرور
nav-pessoas = الأشخاص
nav-pessoas-sub = الاسم والبريد والهاتف والبلد
nav-dicas = كيف تحمي نفسك
nav-dicas-sub = حتى لا تعود البيانات
rail-versao = الإصدار ⁨{ $versao }⁩ · روجعت المواقع في ⁨{ $data }⁩

## الأخطاء

err-vazio = لم يُملأ الاسم.
err-nao-existe = لم نجد هذا السجل. ربما حُذف.
err-disco = تعذّر الحفظ على هذا الحاسوب (⁨{ $mensagem }⁩).
err-rede = تعذّر الاتصال بخدمة كلمات المرور المسرّبة (⁨{ $mensagem }⁩). تحقّق من الاتصال بالإنترنت وحاول مجددًا.
err-endereco = حفاظًا على أمانك، لا يفتح التطبيق إلا عناوين دليله.

## الرئيسية

ini-titulo = أزِل بياناتك من الأماكن التي لا ينبغي أن تكون فيها
ini-lead = مواقع البحث عن الأشخاص وقوائم التسويق الهاتفي وقواعد البيانات المبيعة ونتائج Google. يبيّن لك التطبيق أين تبحث في بلدك، ويُعدّ الطلب وفق ⁨{ $lei }⁩، ويذكّرك بالمتابعة حين تنقضي المهلة.
ini-lei = القانون
ini-mandar-cobranca = إرسال متابعة
ini-conferir = تحقّق
ini-stat-com-dados = مواقع فيها بياناتك
ini-stat-aguardando = طلبات بانتظار الرد
ini-stat-removidos = أُزيلت
ini-stat-sem-nada = رُوجعت ولم يُعثر على شيء
ini-passo-1 = ابحث عن اسمك في مواقع بلدك
ini-passo-1-sub = يُعدّ التطبيق البحث في كل موقع. ضع علامة حيث تظهر بياناتك.
ini-passo-2 = اطلب الإزالة
ini-passo-2-sub = عبر النموذج الرسمي للموقع أو برسالة جاهزة وفق قانون بلدك.
ini-passo-3 = تابع المهلة
ini-passo-3-sub = ينبّهك التطبيق حين تتجاوز الشركة المهلة ويُعدّ رسالة المتابعة.
ini-passo-4 = تحقّق من كلمات مرورك
ini-passo-4-sub = كلمة مرور مسرّبة تفتح الأبواب الأخرى. التحقق لا يرسل كلمة المرور.
ini-procurar = ابحث عن بياناتي
ini-escrever = راسل شركة

## أين بياناتي

sites-eyebrow = أين بياناتي · ⁨{ $pais }⁩
sites-titulo = { $n ->
    [one] مكان واحد للتحقق
    [two] مكانان للتحقق
    [few] ⁨{ $n }⁩ أماكن للتحقق
   *[other] أماكن للتحقق: ⁨{ $n }⁩
}
sites-carregando = جارٍ تحميل المواقع…
sites-lead = انقر «ابحث عن اسمي» لفتح البحث الجاهز في المتصفح. إن ظهرت بياناتك فضع علامة واطلب الإزالة عبر الطريق الرسمي. لا يملأ التطبيق النماذج أبدًا ولا يرسل شيئًا من تلقاء نفسه.
sites-todos = الكل
sites-pendentes = المعلّقة
sites-procurar-nome = ابحث عن اسمي
sites-procurar = ابحث عن «⁨{ $nome }⁩»
sites-abrir-site = افتح الموقع
sites-pagina-remocao = صفحة الإزالة
sites-escrever = اكتب الطلب
sites-registrar = سجّل الطلب
sites-situacao = الحالة
sites-pagina-label = عنوان الصفحة التي فيها بياناتك (يُذكر في الرسالة)
sites-reaparece = اعتاد هذا الموقع إعادة النشر: يذكّرك التطبيق بالتحقق بعد ⁨{ $dias }⁩ يومًا من الإزالة.
sites-outra-empresa = راسل شركة أخرى

## رسالة الطلب

carta-tipo-exclusao = حذف بياناتي
carta-tipo-acesso = معرفة ما لديهم عني
carta-tipo-oposicao = إيقاف بيع بياناتي وإرسال الإعلانات
lingua-pt = البرتغالية
lingua-en = الإنجليزية
lingua-es = الإسبانية
carta-dialogo = طلب
carta-titulo-site = طلب إلى ⁨{ $site }⁩
carta-titulo = طلب إلى شركة
carta-sub = راجِع الرسالة، وأرسلها من بريدك أو الصقها في نموذج الموقع، ثم سجّلها هنا ليتابع التطبيق المهلة.
carta-fechar = إغلاق
carta-o-que = ماذا تريد
carta-empresa = الشركة أو الموقع
carta-empresa-ph = اسم الشركة
carta-para = بريد الخصوصية لدى الشركة
carta-para-dica = تجده في سياسة الخصوصية للموقع («مسؤول حماية البيانات» أو «DPO» أو «privacy»).
carta-para-ph = privacy@example-store.ae
carta-lei = القانون
carta-lingua = لغة الرسالة
carta-lingua-dica = تُكتب الرسالة بالبرتغالية أو الإنجليزية أو الإسبانية، وهي اللغات التي تقبلها الشركات عادةً.
carta-incluir = ما تتضمنه الرسالة ليجدوا سجلّك
carta-incluir-dica = أدرج الضروري فقط. تذكر الرسالة أن هذه البيانات لا تُستخدم إلا لهذا الطلب.
carta-paginas = صفحات فيها بياناتك
carta-prazo = مهلة الرد: ⁨{ $prazo }⁩. إن لم يردّوا: ⁨{ $autoridade }⁩.
carta-assunto = الموضوع
carta-texto = النص (قابل للتعديل)
carta-copiado = نُسخ النص. الصقه في البريد أو في نموذج الموقع.
carta-nao-copiou = تعذّر النسخ؛ حدّد النص واضغط Ctrl+C.
carta-copiar = نسخ
carta-abrir-email = افتح في بريدي
carta-preencha-email = أدخل بريد الشركة
carta-rascunho = احفظ مسودة
carta-ja-enviei = أرسلتها: تابِع المهلة

## المتابعة

cob-dialogo = متابعة
cob-titulo = متابعة إلى ⁨{ $empresa }⁩
cob-sub = تمنح رسالة المتابعة الشركة 5 أيام. إن لم تردّ، فقدّم شكوى إلى الهيئة الرقابية مع نسخة من الطلب ومن رسالة المتابعة.
cob-texto = النص
cob-reclamacao = الشكوى: ⁨{ $autoridade }⁩.
cob-abrir-autoridade = افتح موقع الهيئة الرقابية
cob-copiado = نُسخ النص.
cob-nao-copiou = تعذّر النسخ.
cob-ja-enviei = أرسلت المتابعة

## الطلبات

ped-estado-rascunho = مسودة
ped-estado-enviado = بانتظار الرد
ped-estado-em-andamento = قيد المعالجة
ped-estado-atendido = تمت الاستجابة
ped-estado-recusado = مرفوض
ped-prazo-vencido = انقضت المهلة
ped-eyebrow = الطلبات · ⁨{ $lei }⁩
ped-titulo = طلباتك ومهلها
ped-titulo-vazio = لا توجد طلبات بعد
ped-lead = سجّل كل طلب في يوم إرساله. يحسب التطبيق المهلة وفق القانون، وينبّهك حين تنقضي، ويُعدّ رسالة المتابعة.
ped-enviado-em = أُرسل في ⁨{ $data }⁩
ped-nao-enviado = لم يُرسل
ped-vencido = انقضت المهلة
ped-vence-em = تنقضي في ⁨{ $data }⁩
ped-protocolo = رقم المرجع
ped-enviado-label = تاريخ الإرسال
ped-notas = ملاحظات (رد الشركة، طلب مستندات…)
ped-cobrar = إرسال متابعة
ped-cobrar-ultima = إرسال متابعة (آخرها في ⁨{ $data }⁩)
ped-reclamar = تقديم شكوى إلى الهيئة الرقابية
ped-apagar = حذف
ped-relatorio-salvo = حُفظ التقرير في ⁨{ $caminho }⁩. أرفقه بالشكوى مع نسخ الرسائل.
ped-abrir = فتح
ped-novo = طلب جديد
ped-salvar-relatorio = حفظ التقرير
ped-nome-relatorio = طلبات الخصوصية - { $nome }.html

## كلمة مرور مسرّبة

senha-eyebrow = كلمة مرور مسرّبة
senha-titulo = هل ظهرت كلمة المرور هذه في أي تسريب؟
senha-lead = يحسب التطبيق ملخّصًا لكلمة المرور هنا على الحاسوب، ولا يرسل إلى خدمة Pwned Passwords سوى أول 5 أحرف من هذا الملخّص. كلمة المرور لا تغادر الحاسوب أبدًا ولا تُحفظ.
senha-label = كلمة المرور
senha-esconder = إخفاء
senha-mostrar = إظهار
senha-conferir = تحقّق
senha-vazou = { $vezes ->
    [one] مسرّبة: ظهرت مرة واحدة
    [two] مسرّبة: ظهرت مرتين
   *[other] مسرّبة: عدد مرات الظهور ⁨{ $vezes }⁩
}
senha-limpa = لا تظهر في التسريبات المعروفة
senha-rodape = لمعرفة التسريبات التي ظهر فيها بريدك، استخدم Have I Been Pwned أو Mozilla Monitor، وتجدهما في «أين بياناتي». بيانات كلمات المرور: Pwned Passwords، من Troy Hunt (https://haveibeenpwned.com/Passwords).

## الأشخاص

pes-nova = شخص جديد
pes-comecar = للبدء
pes-dados = بيانات الشخص
pes-titulo-outra = من غيره تريد أن تحمي؟
pes-titulo-primeira = بيانات مَن تريد إزالتها من الإنترنت؟
pes-lead = يستخدم التطبيق هذه البيانات لإعداد عمليات البحث والرسائل. تبقى على هذا الحاسوب وحده، ولا تحمل الرسالة إلا ما تختاره.
pes-nome = الاسم الكامل
pes-outros = أسماء أخرى (اختياري)
pes-outros-dica = اسم العائلة قبل الزواج، اسم الشهرة، الاسم دون الاسم الأوسط: تستخدم المواقع صيغًا مختلفة.
pes-emails = عناوين البريد الإلكتروني
pes-telefones = أرقام الهاتف
pes-um-por-linha = واحد في كل سطر
pes-enderecos = المدينة أو العنوان
pes-enderecos-dica = للتأكد من أن الملفات الشخصية هي الصحيحة. في الرسالة، يُفضّل ذكر المدينة فقط.
pes-pais = بلد الإقامة (يحدد القانون والمواقع)
pes-salvar-ver = احفظ واعرض المواقع
pes-salvar = حفظ
pes-salvo = حُفظ.
pes-apagar = احذف هذا الشخص وكل ما يخصّه
pes-outra = احمِ شخصًا آخر
pes-salvar-copia = حفظ نسخة
pes-copia-salva = حُفظت النسخة في ⁨{ $caminho }⁩.
pes-trazer-copia = استيراد نسخة من حاسوب آخر
pes-copia-trazida = استُوردت النسخة.
pes-apagar-titulo = حذف ⁨{ $nome }⁩؟
pes-apagar-texto = يُحذف الشخص والمواقع المسجّلة والطلبات. لا تتأثر الرسائل التي أرسلتها من قبل.
pes-importar-titulo = استبدال البيانات على هذا الحاسوب؟
pes-importar-texto = ستُستبدل بيانات هذا الحاسوب ببيانات النسخة. يمكنك حفظ نسخة قبل ذلك إن شئت.
pes-cancelar = إلغاء
pes-apagar-botao = حذف
pes-escolher-copia = اختر النسخة

## كيف تحمي نفسك

dicas-titulo = حتى لا تعود بياناتك
dicas-lead = الإزالة نصف العمل. النصف الآخر أن تنشر بيانات أقل من الآن فصاعدًا.
dica-1-titulo = قدّم بيانات أقل عند التسجيل
dica-1-texto = تطلب المتاجر والمسابقات والتطبيقات رقم الهوية والهاتف والعنوان بحكم العادة. املأ الإلزامي فقط وارفض «أوافق على تلقي عروض الشركاء».
dica-2-titulo = بريد خاص للتسجيلات
dica-2-texto = استخدم بريدًا للمتاجر والعروض فقط. حين تبدأ رسائل الاحتيال بالوصول إليه ستعرف مصدرها ولن تكشف بريدك الرئيسي.
dica-3-titulo = كلمة مرور مختلفة لكل موقع
dica-3-texto = التسريبات تحدث. مع كلمات مرور مختلفة والتحقق بخطوتين، لا تفتح كلمة المرور المسرّبة من موقع ما المواقع الأخرى.
dica-4-titulo = ملف عام بتفاصيل أقل
dica-4-texto = تاريخ الميلاد والمدينة والمدرسة وأسماء الأقارب على الشبكات الاجتماعية تساعد المحتالين ومواقع البحث عن الأشخاص. اجعلها للأصدقاء فقط.
dica-5-titulo = اسأل من أين حصلوا على بياناتك
dica-5-texto = حين تتصل بك شركة لا تعرفها، اسألها من أين حصلت على رقمك واطلب الحذف بموجب القانون. فهي ملزمة بالرد.
dica-6-titulo = تحقّق من حين لآخر
dica-6-texto = تعيد مواقع البحث عن الأشخاص نشر البيانات. يذكّرك التطبيق بالتحقق بعد ⁨{ $dias }⁩ يومًا من كل إزالة.

## نوافذ الملفات

arq-relatorio-titulo = حفظ التقرير باسم
arq-relatorio-filtro = صفحة ويب (HTML)
arq-copia-titulo = حفظ نسخة من بياناتك
arq-copia-filtro = نسخة Sorvanta
arq-copia-nome = sorvanta-copy.json
arq-importar-titulo = اختر نسخة Sorvanta

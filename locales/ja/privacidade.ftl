# Sorvanta: エンジンのテキスト（日本語）。
# すべての言語が同じ ID を同じ順序で持ち、変数も同じです。
# メッセージのみ: ターム、属性、関数は使いません。数値は引数としてのみ渡されます。

## 国
pais-br = ブラジル
pais-pt = ポルトガル
pais-es = スペイン
pais-fr = フランス
pais-de = ドイツ
pais-it = イタリア
pais-ue = その他の欧州連合加盟国
pais-uk = 英国
pais-us-ca = 米国（カリフォルニア州）
pais-us = 米国（その他の州）
pais-ca = カナダ
pais-jp = 日本
pais-ar = アルゼンチン
pais-mx = メキシコ
pais-co = コロンビア
pais-outro = その他の国

## データ保護機関
autoridade-br = ANPD（ブラジル国家データ保護庁。企業に対しては consumidor.gov.br も）
autoridade-pt = CNPD（ポルトガル国家データ保護委員会）
autoridade-es = AEPD（Agencia Española de Protección de Datos、スペインデータ保護庁）
autoridade-fr = CNIL（Commission nationale de l'informatique et des libertés、フランス情報処理・自由全国委員会）
autoridade-de = お住まいの州のデータ保護監督機関（または連邦機関の BfDI）
autoridade-it = Garante per la protezione dei dati personali（イタリア個人データ保護機関）
autoridade-ue = お住まいの国のデータ保護機関（一覧は欧州データ保護会議のウェブサイトにあります）
autoridade-uk = ICO（Information Commissioner's Office、英国情報コミッショナー事務局）
autoridade-us-ca = CPPA（California Privacy Protection Agency、カリフォルニア州プライバシー保護局）
autoridade-us = お住まいの州の司法長官（Attorney General）
autoridade-ca = OPC（Office of the Privacy Commissioner of Canada。ケベック州では Commission d'accès à l'information）
autoridade-jp = 個人情報保護委員会（PPC）
autoridade-ar = AAIP（Agencia de Acceso a la Información Pública、アルゼンチン公共情報アクセス庁）
autoridade-mx = Secretaría Anticorrupción y Buen Gobierno（旧 INAI の職務を引き継いだ省）
autoridade-co = SIC（Superintendencia de Industria y Comercio、コロンビア商工監督庁）
autoridade-outro = お住まいの国のデータ保護機関または消費者保護機関

## 法律: 正式名称、注記、略称
lei-lgpd-nome = ブラジル一般個人データ保護法（2018年法律第13709号）
lei-lgpd-nota = LGPD は、開示請求への完全な回答の期限を15日と定めています（第19条 II）。削除や利用停止については、直ちに回答するか理由を説明するよう求めています（第18条第4項）。アプリは催促の目安として同じ15日を使います。依頼に費用はかかりません（第18条第5項）。法律で保存が義務付けられているデータは残ることがありますが、企業はそれがどのデータかを示さなければなりません。
lei-gdpr-nome = 欧州連合一般データ保護規則（GDPR）
lei-gdpr-nota = 企業の回答期限は1か月です（第12条3項）。複雑な場合は、最初の1か月以内に通知したうえで、さらに2か月延長できます。依頼に費用はかかりません。ダイレクトマーケティングへの異議（第21条3項）は拒否できません。
lei-uk-gdpr-nome = UK GDPR および Data Protection Act 2018（英国）
lei-uk-gdpr-nota = GDPR と同じルールです。回答期限は1か月で、複雑な場合はさらに2か月延長できます。依頼に費用はかかりません。
lei-ccpa-nome = California Consumer Privacy Act（カリフォルニア州消費者プライバシー法、CPRA による改正後）
lei-ccpa-nota = 削除や開示の期限は45日で、通知すれば1回だけさらに45日延長できます。販売・共有の停止の依頼には15営業日以内に応じなければなりません。登録済みのデータブローカーは、カリフォルニア州政府の DROP プラットフォームからも対応します。DROP は1件の依頼をすべてのブローカーに送ります。
lei-eua-sigla = 米国の州法
lei-eua-nome = 米国各州のプライバシー法と各サイト独自の削除ポリシー
lei-eua-nota = カリフォルニア州以外でも、いくつかの州（バージニア、コロラド、コネチカット、テキサスなど）が削除の権利とデータ販売を拒否する権利を認めており、回答期限は45日です。法律がない場合でも、人物検索サイトの多くは誰でも使える削除フォームを用意しています。
lei-pipeda-nome = Personal Information Protection and Electronic Documents Act（個人情報保護・電子文書法、カナダ）
lei-pipeda-nota = 開示請求の回答期限は30日です。PIPEDA では同意を撤回し、訂正を求めることができます。ケベック州では、法律第25号により削除と検索結果からの除外の権利も認められています。
lei-appi-nome = 日本の個人情報の保護に関する法律（個人情報保護法）
lei-appi-nota = 法律は遅滞なく回答するよう求めていますが、日数の定めはありません。アプリは催促の目安として14日を使います。名簿を第三者に提供する事業者（名簿業者）は、本人から求められたら提供を停止しなければならず（オプトアウト）、個人情報保護委員会に届け出ています。
lei-argentina-sigla = 法律第25326号
lei-argentina-nome = Ley 25.326 de Protección de los Datos Personales（個人データ保護法、アルゼンチン）
lei-argentina-nota = 開示は暦日で10日（第14条）、訂正や削除は5営業日（第16条）が期限です。依頼に費用はかかりません。
lei-mexico-nome = Ley Federal de Protección de Datos Personales en Posesión de los Particulares（私人が保有する個人データの保護に関する連邦法、メキシコ）
lei-mexico-nota = 企業は20日以内に回答し、承諾した内容をさらに15日以内に実行しなければなりません（ARCO 権: アクセス、訂正、取消し、異議）。
lei-colombia-sigla = 法律第1581号
lei-colombia-nome = Ley 1581 de 2012 de Protección de Datos Personales（2012年個人データ保護法、コロンビア）
lei-colombia-nota = 照会（開示、第14条）は10営業日、削除や訂正などの申立て（第15条）は15営業日が期限です。
lei-generica-sigla = 現地の法律
lei-generica-nome = お住まいの国のデータ保護法
lei-generica-nota = アプリが把握している法律がない場合、手紙はサイトのプライバシーポリシーと適用される法律に基づいて削除を求め、アプリは目安として30日を使います。

## 依頼の種類
tipo-exclusao = 自分のデータを削除する
tipo-acesso = 自分について保有しているデータを知る
tipo-oposicao = 販売や広告への利用をやめさせる

## 期限（$n は数）
prazo-corridos = { $n }日
prazo-uteis = { $n }営業日
prazo-meses = { $n }か月

## カタログのカテゴリ
categoria-busca-pessoas = 人物検索
categoria-corretor = データブローカー
categoria-credito = 信用情報機関
categoria-telemarketing = 電話勧誘と広告
categoria-buscador = 検索エンジン
categoria-registro-publico = 訴訟記録と公的登録
categoria-vazamentos = データ漏えい
categoria-conta = あなた名義のアカウント

## サイトの状態
estado-site-a-conferir = 未確認
estado-site-encontrado = 自分のデータが載っている
estado-site-nao-encontrado = 見つからなかった
estado-site-pedido-feito = 依頼済み
estado-site-removido = 削除済み

## 依頼の状態
estado-pedido-rascunho = 下書き（未送信）
estado-pedido-enviado = 送信済み、回答待ち
estado-pedido-em-andamento = 対応中
estado-pedido-atendido = 対応済み
estado-pedido-recusado = 拒否

## リマインダー
aviso-prazo-vencido = { $empresa }: 期限の { $data } を過ぎても解決していません。催促の手紙を送るか、監督機関に苦情を申し立ててください。
aviso-vence-logo = { $empresa }: 回答期限は { $data } です。
aviso-reconferir = { $site }: データが削除されてから{ $dias }日たちました。この種のサイトは再び掲載することがよくあります。確認してください。

## パスワード確認の助言
senha-conselho-limpa = このパスワードは既知の漏えいデータには見つかりません。ただし、強いパスワードだという意味ではありません。長いパスワードをサービスごとに使い分け、2段階認証も使ってください。
senha-conselho-vazou = このパスワードはすでに漏えいしており、詐欺師が最初に試すリストに載っています。使っているすべてのサービスで、サービスごとに異なるパスワードに変更し、2段階認証を有効にしてください。

## エラー
erro-nao-e-relatorio = レポートではありません: { $caminho }
erro-copia-invalida = このファイルは Sorvanta のコピーではありません（{ $mensagem }）
erro-dados-mudando = 別のプログラムがデータファイルを変更していました。もう一度お試しください

## 本人のレポート
relatorio-titulo = プライバシーの依頼 · { $nome } · { $data }
relatorio-h1 = { $nome } さんの個人データに関する依頼
relatorio-gerado = { $app } · { $data } 作成 · { $pais }
relatorio-lei = 適用法: { $lei }。監督機関: { $autoridade }。
relatorio-pedidos = 依頼
relatorio-nenhum = 記録された依頼はありません。
relatorio-col-empresa = 企業
relatorio-col-pedido = 依頼
relatorio-col-enviado = 送信日
relatorio-col-prazo = 期限
relatorio-col-situacao = 状況
relatorio-col-protocolo = 受付番号とメモ
relatorio-vencido = （期限切れ）
relatorio-sites = 確認したサイト
relatorio-col-site = サイト
relatorio-col-data = 日付
relatorio-col-pagina = ページ
relatorio-rodape = このレポートは、本人がアプリのメモをもとに作成したものです。送受信したメールの写しも保管してください。依頼の証拠になります。

## 起動
inicio-sem-resposta = Sorvanta はすでに開いていますが、応答していません

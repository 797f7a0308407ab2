# Sorvanta の画面テキスト。エンジンの文言（国、法律、期限、カタログ、リマインダー）は
# privacidade.ftl と privacidade-catalogo.ftl にあり、画面もそれを読みます。

## タイトルバー

tb-privado = データはこのパソコンの中だけに保存されます
tb-idioma = 言語
tb-tema = ライト/ダークテーマ
tb-minimizar = 最小化
tb-maximizar = 最大化
tb-fechar = 閉じる

## サイドメニュー

nav-secoes = セクション
nav-pessoa = 人物
nav-inicio = ホーム
nav-inicio-sub = リマインダーと次のステップ
nav-sites = 私のデータはどこに
nav-sites-sub = お住まいの国のサイトと削除方法
nav-pedidos = 依頼
nav-pedidos-sub = 送った手紙と期限
nav-pedidos-aguardando = 回答待ち{ $n }件
nav-senha = 漏えいしたパスワード
nav-senha-sub = パスワードを送らずに確認
nav-pessoas = 人物
nav-pessoas-sub = 氏名、メール、電話、国
nav-dicas = 身を守るには
nav-dicas-sub = データが戻ってこないように
rail-versao = バージョン { $versao } · サイト確認日 { $data }

## エラー

err-vazio = 名前が入力されていません。
err-nao-existe = その記録が見つかりません。削除された可能性があります。
err-disco = このパソコンに保存できませんでした（{ $mensagem }）。
err-rede = 漏えいパスワードの確認サービスに接続できませんでした（{ $mensagem }）。インターネット接続を確認して、もう一度お試しください。
err-endereco = 安全のため、アプリは自身のカタログにあるアドレスしか開きません。

## ホーム

ini-titulo = あるべきでない場所からあなたのデータを消しましょう
ini-lead = 人物検索サイト、テレマーケティングのリスト、売買された名簿、そして Google の検索結果。アプリはお住まいの国で探すべき場所を示し、{ $lei }に基づく依頼を用意し、期限が過ぎたら催促するよう知らせます。
ini-lei = 法律
ini-mandar-cobranca = 催促を送る
ini-conferir = 確認する
ini-stat-com-dados = データが載っているサイト
ini-stat-aguardando = 回答待ちの依頼
ini-stat-removidos = 削除済み
ini-stat-sem-nada = 確認して見つからず
ini-passo-1 = お住まいの国のサイトで自分の名前を探す
ini-passo-1-sub = アプリが各サイトの検索を用意します。データが見つかった場所に印を付けてください。
ini-passo-2 = 削除を依頼する
ini-passo-2-sub = サイトの公式フォームから、またはお住まいの国の法律に基づいて用意された手紙で。
ini-passo-3 = 期限を追う
ini-passo-3-sub = 企業が期限を過ぎるとアプリが知らせ、催促の手紙を用意します。
ini-passo-4 = パスワードを確認する
ini-passo-4-sub = 漏えいしたパスワードは他の扉も開けてしまいます。確認ではパスワードを送りません。
ini-procurar = 自分のデータを探す
ini-escrever = 企業に手紙を書く

## 私のデータはどこに

sites-eyebrow = 私のデータはどこに · { $pais }
sites-titulo = 確認する場所: { $n }件
sites-carregando = サイトを読み込んでいます…
sites-lead = 「自分の名前を検索」をクリックすると、用意された検索がブラウザで開きます。データが見つかったら印を付け、公式の方法で削除を依頼してください。アプリがフォームに入力したり、勝手に何かを送ったりすることはありません。
sites-todos = すべて
sites-pendentes = 未完了
sites-procurar-nome = 自分の名前を検索
sites-procurar = 「{ $nome }」を検索
sites-abrir-site = サイトを開く
sites-pagina-remocao = 削除ページ
sites-escrever = 依頼を書く
sites-registrar = 依頼を記録する
sites-situacao = 状況
sites-pagina-label = データが載っているページのアドレス（手紙に記載されます）
sites-reaparece = このサイトは再掲載することがよくあります。アプリは削除から{ $dias }日後に再確認するよう知らせます。
sites-outra-empresa = 別の企業に手紙を書く

## 依頼の手紙

carta-tipo-exclusao = データを削除してほしい
carta-tipo-acesso = 保有しているデータを知りたい
carta-tipo-oposicao = 販売と広告送付をやめてほしい
lingua-pt = ポルトガル語
lingua-en = 英語
lingua-es = スペイン語
carta-dialogo = 依頼
carta-titulo-site = { $site } への依頼
carta-titulo = 企業への依頼
carta-sub = 内容を確認し、メールで送るかサイトのフォームに貼り付けてから、ここに記録するとアプリが期限を追います。
carta-fechar = 閉じる
carta-o-que = 依頼の内容
carta-empresa = 企業またはサイト
carta-empresa-ph = 企業名
carta-para = 企業のプライバシー窓口のメール
carta-para-dica = サイトのプライバシーポリシーに載っています（「個人情報保護管理者」「お問い合わせ窓口」「privacy」など）。
carta-para-ph = privacy@example-shop.co.jp
carta-lei = 法律
carta-lingua = 手紙の言語
carta-lingua-dica = 手紙は企業が一般に受け付けるポルトガル語、英語、スペイン語のいずれかで作成されます。
carta-incluir = 登録情報を見つけてもらうために手紙に書く内容
carta-incluir-dica = 必要なものだけを入れてください。手紙には、これらのデータは依頼のためだけに使うよう書かれています。
carta-paginas = データが載っているページ
carta-prazo = 回答期限: { $prazo }。回答がない場合: { $autoridade }。
carta-assunto = 件名
carta-texto = 本文（編集できます）
carta-copiado = 本文をコピーしました。メールかサイトのフォームに貼り付けてください。
carta-nao-copiou = コピーできませんでした。本文を選択して Ctrl+C を押してください。
carta-copiar = コピー
carta-abrir-email = メールで開く
carta-preencha-email = 企業のメールアドレスを入力してください
carta-rascunho = 下書きを保存
carta-ja-enviei = 送信済み: 期限を追う

## 催促

cob-dialogo = 催促
cob-titulo = { $empresa } への催促
cob-sub = 催促では企業に5日の猶予を与えます。回答がなければ、依頼と催促の写しを添えて監督機関に苦情を申し立ててください。
cob-texto = 本文
cob-reclamacao = 苦情の申し立て先: { $autoridade }。
cob-abrir-autoridade = 監督機関のサイトを開く
cob-copiado = 本文をコピーしました。
cob-nao-copiou = コピーできませんでした。
cob-ja-enviei = 催促を送信済み

## 依頼

ped-estado-rascunho = 下書き
ped-estado-enviado = 回答待ち
ped-estado-em-andamento = 対応中
ped-estado-atendido = 対応済み
ped-estado-recusado = 拒否
ped-prazo-vencido = 期限切れ
ped-eyebrow = 依頼 · { $lei }
ped-titulo = あなたの依頼と期限
ped-titulo-vazio = まだ依頼はありません
ped-lead = 依頼は送った日に記録してください。アプリが法律に基づいて期限を計算し、過ぎたら知らせて催促の手紙を用意します。
ped-enviado-em = { $data } に送信
ped-nao-enviado = 未送信
ped-vencido = 期限切れ
ped-vence-em = 期限 { $data }
ped-protocolo = 受付番号
ped-enviado-label = 送信日
ped-notas = メモ（企業の回答、書類の要求など…）
ped-cobrar = 催促を送る
ped-cobrar-ultima = 催促を送る（前回 { $data }）
ped-reclamar = 監督機関に苦情を申し立てる
ped-apagar = 削除
ped-relatorio-salvo = レポートを { $caminho } に保存しました。メールの写しと一緒に苦情の申し立てに添付してください。
ped-abrir = 開く
ped-novo = 新しい依頼
ped-salvar-relatorio = レポートを保存
ped-nome-relatorio = プライバシーの依頼 - { $nome }.html

## 漏えいしたパスワード

senha-eyebrow = 漏えいしたパスワード
senha-titulo = このパスワードは過去の漏えいに含まれていますか？
senha-lead = アプリはこのパソコン上でパスワードの要約（ハッシュ）を計算し、その最初の5文字だけを Pwned Passwords サービスに送ります。パスワードがパソコンの外に出ることはなく、保存もされません。
senha-label = パスワード
senha-esconder = 隠す
senha-mostrar = 表示
senha-conferir = 確認する
senha-vazou = 漏えいあり: { $vezes }回確認されています
senha-limpa = 既知の漏えいには含まれていません
senha-rodape = ご自分のメールアドレスがどの漏えいに含まれているかは、「私のデータはどこに」にある Have I Been Pwned または Mozilla Monitor で確認できます。パスワードのデータ: Pwned Passwords（Troy Hunt 提供、https://haveibeenpwned.com/Passwords）。

## 人物

pes-nova = 新しい人物
pes-comecar = はじめに
pes-dados = 人物の情報
pes-titulo-outra = ほかに守りたい人は？
pes-titulo-primeira = インターネットから消したいのは誰のデータですか？
pes-lead = アプリはこの情報を使って検索と手紙を用意します。情報はこのパソコンの中だけに保存され、手紙には選んだものだけが入ります。
pes-nome = 氏名
pes-outros = ほかの名前（任意）
pes-outros-dica = 旧姓、愛称、ミドルネームなしの表記など。サイトによって表記が異なります。
pes-emails = メールアドレス
pes-telefones = 電話番号
pes-um-por-linha = 1行に1件
pes-enderecos = 市区町村または住所
pes-enderecos-dica = 本人のプロフィールかどうかを見分けるためです。手紙には市区町村だけにするのがおすすめです。
pes-pais = お住まいの国（法律とサイトが決まります）
pes-salvar-ver = 保存してサイトを見る
pes-salvar = 保存
pes-salvo = 保存しました。
pes-apagar = この人物とその情報をすべて削除
pes-outra = 別の人を守る
pes-salvar-copia = コピーを保存
pes-copia-salva = コピーを { $caminho } に保存しました。
pes-trazer-copia = 別のパソコンからコピーを取り込む
pes-copia-trazida = コピーを取り込みました。
pes-apagar-titulo = { $nome } を削除しますか？
pes-apagar-texto = 人物、記録したサイト、依頼が削除されます。すでに送ったメールには影響しません。
pes-importar-titulo = このパソコンのデータを置き換えますか？
pes-importar-texto = このパソコンのデータはコピーの内容に置き換えられます。必要なら、先にコピーを保存してください。
pes-cancelar = キャンセル
pes-apagar-botao = 削除
pes-escolher-copia = コピーを選ぶ

## 身を守るには

dicas-titulo = データが戻ってこないように
dicas-lead = 削除は仕事の半分です。残りの半分は、これから先データを広めないことです。
dica-1-titulo = 登録時に渡す情報を減らす
dica-1-texto = お店や懸賞、アプリは習慣的に生年月日や電話番号、住所を求めます。必須項目だけを入力し、「提携先からのお知らせを受け取る」は断りましょう。
dica-2-titulo = 登録用のメールアドレスを分ける
dica-2-texto = お店やキャンペーン専用のメールアドレスを使いましょう。詐欺メールが届き始めたら出どころがわかり、メインのアドレスも守れます。
dica-3-titulo = サイトごとに違うパスワード
dica-3-texto = 漏えいは起こります。パスワードを使い分けて2段階認証を使えば、あるサイトで漏えいしたパスワードでほかのサイトは開きません。
dica-4-titulo = 公開プロフィールの情報を減らす
dica-4-texto = SNS 上の生年月日、住んでいる町、学校、家族の名前は、詐欺師や人物検索サイトの手がかりになります。友達だけに公開しましょう。
dica-5-titulo = データの入手先を尋ねる
dica-5-texto = 知らない企業から電話が来たら、番号をどこで入手したか尋ね、法律に基づいて削除を求めましょう。企業には回答する義務があります。
dica-6-titulo = ときどき確認する
dica-6-texto = 人物検索サイトは、削除されたデータを再び掲載することがあります。アプリは削除のたびに{ $dias }日後の再確認を知らせます。

## ファイルダイアログ

arq-relatorio-titulo = レポートの保存先
arq-relatorio-filtro = ウェブページ（HTML）
arq-copia-titulo = データのコピーを保存
arq-copia-filtro = Sorvanta のコピー
arq-copia-nome = sorvanta-copy.json
arq-importar-titulo = Sorvanta のコピーを選んでください

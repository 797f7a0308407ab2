# Sorvanta screen texts. The engine's phrases (countries, laws, deadlines, catalogue, reminders) are in
# privacidade.ftl and privacidade-catalogo.ftl, which the screens also read.

## Title bar

tb-privado = Your data stays on this computer
tb-idioma = Language
tb-tema = Light/dark theme
tb-minimizar = Minimise
tb-maximizar = Maximise
tb-fechar = Close

## Side menu

nav-secoes = Sections
nav-pessoa = Person
nav-inicio = Home
nav-inicio-sub = Reminders and next steps
nav-sites = Where my data is
nav-sites-sub = Sites in your country, with removal
nav-pedidos = Requests
nav-pedidos-sub = Letters sent and deadlines
nav-pedidos-aguardando = { $n ->
    [1] 1 awaiting reply
   *[other] { $n } awaiting reply
}
nav-senha = Leaked password
nav-senha-sub = Check without sending the password
nav-pessoas = People
nav-pessoas-sub = Name, emails, phones, country
nav-dicas = How to protect yourself
nav-dicas-sub = So your data does not come back
rail-versao = version { $versao } · sites checked on { $data }

## Errors

err-vazio = The name is missing.
err-nao-existe = We could not find that record. It may have been deleted.
err-disco = Could not save on this computer ({ $mensagem }).
err-rede = Could not reach the leaked-password service ({ $mensagem }). Check your internet connection and try again.
err-endereco = For your safety, the app only opens addresses from its own catalogue.

## Home

ini-titulo = Get your data out of places where it should not be
ini-lead = People-search sites, telemarketing lists, sold customer records and Google results. The app shows where to look in your country, prepares the request under the applicable law ({ $lei }) and reminds you to follow up when the deadline passes.
ini-lei = your country's
ini-mandar-cobranca = Send a follow-up
ini-conferir = Check
ini-stat-com-dados = sites with your data
ini-stat-aguardando = requests awaiting reply
ini-stat-removidos = removed
ini-stat-sem-nada = checked, nothing found
ini-passo-1 = Search for your name on the sites of your country
ini-passo-1-sub = The app builds a ready-made search for each site. Mark where your data shows up.
ini-passo-2 = Ask for removal
ini-passo-2-sub = Through the site's official form or with a letter ready under your country's law.
ini-passo-3 = Keep track of the deadline
ini-passo-3-sub = The app tells you when the company misses the deadline and prepares the follow-up.
ini-passo-4 = Check your passwords
ini-passo-4-sub = One leaked password opens the other doors. The check does not send the password.
ini-procurar = Find my data
ini-escrever = Write to a company

## Where my data is

sites-eyebrow = Where my data is · { $pais }
sites-titulo = { $n ->
    [1] 1 place to check
   *[other] { $n } places to check
}
sites-carregando = Loading the sites…
sites-lead = Click "Search for my name" to open the ready-made search in your browser. If your data shows up, mark it and ask for removal through the official route. The app never fills in forms or sends anything on its own.
sites-todos = All
sites-pendentes = Pending
sites-procurar-nome = Search for my name
sites-procurar = Search for "{ $nome }"
sites-abrir-site = Open the site
sites-pagina-remocao = Removal page
sites-escrever = Write the request
sites-registrar = Record the request
sites-situacao = Status
sites-pagina-label = Address of the page with your data (goes in the letter)
sites-reaparece = This site tends to publish again: the app reminds you to check { $dias } days after the removal.
sites-outra-empresa = Write to another company

## Request letter

carta-tipo-exclusao = Delete my data
carta-tipo-acesso = Find out what they have on me
carta-tipo-oposicao = Stop selling my data and sending ads
lingua-pt = Portuguese
lingua-en = English
lingua-es = Spanish
carta-dialogo = Request
carta-titulo-site = Request to { $site }
carta-titulo = Request to a company
carta-sub = Review it, send it from your email or paste it into the site's form, and record it here so the app can track the deadline.
carta-fechar = Close
carta-o-que = What you want
carta-empresa = Company or site
carta-empresa-ph = Company name
carta-para = Company's privacy email
carta-para-dica = It is in the site's privacy policy ("DPO", "privacy officer" or "privacy").
carta-para-ph = privacy@examplestore.com
carta-lei = Law
carta-lingua = Letter language
carta-lingua-dica = The letter comes out in Portuguese, English or Spanish, the languages companies usually accept.
carta-incluir = What goes in the letter so they can find your records
carta-incluir-dica = Include only what is needed. The letter says this data serves only for the request.
carta-paginas = Pages with your data
carta-prazo = Response deadline: { $prazo }. If they do not reply: { $autoridade }.
carta-assunto = Subject
carta-texto = Text (you can edit it)
carta-copiado = Text copied. Paste it into the email or the site's form.
carta-nao-copiou = Could not copy; select the text and press Ctrl+C.
carta-copiar = Copy
carta-abrir-email = Open in my email
carta-preencha-email = Fill in the company's email
carta-rascunho = Save draft
carta-ja-enviei = I sent it: track the deadline

## Follow-up

cob-dialogo = Follow-up
cob-titulo = Follow-up to { $empresa }
cob-sub = Gives the company 5 days. Without a reply, complain to the authority with a copy of the request and of the follow-up.
cob-texto = Text
cob-reclamacao = Complaint: { $autoridade }.
cob-abrir-autoridade = Open the authority's site
cob-copiado = Text copied.
cob-nao-copiou = Could not copy.
cob-ja-enviei = I sent the follow-up

## Requests

ped-estado-rascunho = Draft
ped-estado-enviado = Awaiting reply
ped-estado-em-andamento = In progress
ped-estado-atendido = Fulfilled
ped-estado-recusado = Refused
ped-prazo-vencido = Deadline passed
ped-eyebrow = Requests · { $lei }
ped-titulo = Your requests and their deadlines
ped-titulo-vazio = No requests yet
ped-lead = Record each request on the day you send it. The app works out the deadline under the law, tells you when it passes and prepares the follow-up.
ped-enviado-em = sent on { $data }
ped-nao-enviado = not sent
ped-vencido = deadline passed
ped-vence-em = due on { $data }
ped-protocolo = Reference number
ped-enviado-label = Sent on
ped-notas = Notes (the company's reply, a request for documents…)
ped-cobrar = Send a follow-up
ped-cobrar-ultima = Send a follow-up (last on { $data })
ped-reclamar = Complain to the authority
ped-apagar = Delete
ped-relatorio-salvo = Report saved to { $caminho }. Attach it to the complaint, with copies of the emails.
ped-abrir = Open
ped-novo = New request
ped-salvar-relatorio = Save report
ped-nome-relatorio = Privacy requests - { $nome }.html

## Leaked password

senha-eyebrow = Leaked password
senha-titulo = Has this password shown up in a data breach?
senha-lead = The app computes a digest of the password here on the computer and sends only the first 5 characters of that digest to the Pwned Passwords service. The password never leaves the computer and is not stored.
senha-label = Password
senha-esconder = Hide
senha-mostrar = Show
senha-conferir = Check
senha-vazou = { $vezes ->
    [1] Leaked: seen 1 time
   *[other] Leaked: seen { $vezes } times
}
senha-limpa = Not found in known breaches
senha-rodape = To see which breaches your email appeared in, use Have I Been Pwned or Mozilla Monitor, listed under "Where my data is". Password data: Pwned Passwords, by Troy Hunt (https://haveibeenpwned.com/Passwords).

## People

pes-nova = New person
pes-comecar = To get started
pes-dados = Person's details
pes-titulo-outra = Who else do you want to protect?
pes-titulo-primeira = Whose data do you want to take off the internet?
pes-lead = The app uses these details to build the searches and the letters. They stay on this computer only; a letter carries only what you tick.
pes-nome = Full name
pes-outros = Other names (optional)
pes-outros-dica = Maiden name, nickname, without the middle name: sites use variations.
pes-emails = Emails
pes-telefones = Phones
pes-um-por-linha = one per line
pes-enderecos = City or address
pes-enderecos-dica = To check that profiles are the right ones. In a letter, prefer the city alone.
pes-pais = Where the person lives (decides the law and the sites)
pes-salvar-ver = Save and see the sites
pes-salvar = Save
pes-salvo = Saved.
pes-apagar = Delete this person and everything about them
pes-outra = Protect another person
pes-salvar-copia = Save a copy
pes-copia-salva = Copy saved to { $caminho }.
pes-trazer-copia = Import a copy from another computer
pes-copia-trazida = Copy imported.
pes-apagar-titulo = Delete { $nome }?
pes-apagar-texto = The person, their site notes and their requests are deleted. Emails you already sent are not affected.
pes-importar-titulo = Replace the data on this computer?
pes-importar-texto = The data on this computer will be replaced by the copy's. If you like, save a copy first.
pes-cancelar = Cancel
pes-apagar-botao = Delete
pes-escolher-copia = Choose the copy

## How to protect yourself

dicas-titulo = So your data does not come back
dicas-lead = Removing is half the job. The other half is spreading less data from now on.
dica-1-titulo = Give less data when signing up
dica-1-texto = Shops, prize draws and apps ask for your ID number, phone and address out of habit. Fill in only what is required and decline "I agree to receive offers from partners".
dica-2-titulo = One email for sign-ups
dica-2-texto = Use one email only for shops and promotions. When it starts receiving scams, you know where they came from and your main address stays private.
dica-3-titulo = A different password everywhere
dica-3-texto = Breaches happen. With different passwords and two-step verification, the leaked password of one site does not open the others.
dica-4-titulo = A public profile with fewer details
dica-4-texto = Date of birth, city, school and relatives' names on social networks help scammers and people-search sites. Share them with friends only.
dica-5-titulo = Ask where they got your data
dica-5-texto = When an unknown company calls, ask where it got your number and ask for deletion under the law. It is required to answer.
dica-6-titulo = Check from time to time
dica-6-texto = People-search sites republish new data. The app reminds you to check { $dias } days after each removal.

## File dialogs

arq-relatorio-titulo = Save the report as
arq-relatorio-filtro = Web page (HTML)
arq-copia-titulo = Save a copy of your data
arq-copia-filtro = Sorvanta copy
arq-copia-nome = sorvanta-copy.json
arq-importar-titulo = Choose the Sorvanta copy

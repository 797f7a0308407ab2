# Sorvanta: engine texts in English.
# Every language holds the same ids, in the same order, with the same variables.
# Messages only: no terms, attributes or functions; numbers arrive only as arguments.

## Countries
pais-br = Brazil
pais-pt = Portugal
pais-es = Spain
pais-fr = France
pais-de = Germany
pais-it = Italy
pais-ue = Another European Union country
pais-uk = United Kingdom
pais-us-ca = United States (California)
pais-us = United States (other states)
pais-ca = Canada
pais-jp = Japan
pais-ar = Argentina
pais-mx = Mexico
pais-co = Colombia
pais-outro = Another country

## Data protection authorities
autoridade-br = ANPD, Brazil's National Data Protection Authority (and, against companies, consumidor.gov.br)
autoridade-pt = CNPD, Portugal's National Data Protection Commission
autoridade-es = AEPD, the Spanish Data Protection Agency
autoridade-fr = CNIL, the Commission nationale de l'informatique et des libertés
autoridade-de = your state's data protection authority (or the BfDI, the federal authority)
autoridade-it = Garante per la protezione dei dati personali
autoridade-ue = your country's data protection authority (listed on the European Data Protection Board website)
autoridade-uk = ICO, the Information Commissioner's Office
autoridade-us-ca = CPPA, the California Privacy Protection Agency
autoridade-us = your state's Attorney General
autoridade-ca = OPC, the Office of the Privacy Commissioner of Canada (in Quebec, the Commission d'accès à l'information)
autoridade-jp = PPC, the Personal Information Protection Commission (個人情報保護委員会)
autoridade-ar = AAIP, the Agencia de Acceso a la Información Pública
autoridade-mx = the Secretaría Anticorrupción y Buen Gobierno (which took over the duties of the former INAI)
autoridade-co = SIC, the Superintendencia de Industria y Comercio
autoridade-outro = your country's data protection or consumer protection authority

## Laws: full name, note and short name
lei-lgpd-nome = Brazilian General Data Protection Law (Law No. 13,709/2018)
lei-lgpd-nota = The LGPD sets 15 days for a full answer to an access request (Art. 19, II). For deletion or stopping use, it requires an immediate answer or an explanation of the reason (Art. 18, § 4); the app uses the same 15 days to remind you to follow up. Asking is free (Art. 18, § 5). Data the company is legally required to keep may stay, but it has to say which.
lei-gdpr-nome = General Data Protection Regulation of the European Union (GDPR)
lei-gdpr-nota = The company has 1 month to answer (Art. 12(3)), extendable by 2 more months in complex cases, with notice within the first month. The request is free. For direct marketing, an objection (Art. 21(3)) cannot be refused.
lei-uk-gdpr-nome = UK GDPR and Data Protection Act 2018 (United Kingdom)
lei-uk-gdpr-nota = Same rules as the GDPR: 1 month to answer, extendable by 2 more in complex cases. The request is free.
lei-ccpa-nome = California Consumer Privacy Act, as amended by the CPRA
lei-ccpa-nota = 45 days to delete or disclose, extendable once by another 45 with notice; a request not to sell or share must be honoured within 15 business days. Registered data brokers also respond through the California government's DROP platform, which sends a single request to all of them.
lei-eua-sigla = US state laws
lei-eua-nome = US state privacy laws and the sites' own removal policies
lei-eua-nota = Outside California, several states (such as Virginia, Colorado, Connecticut and Texas) give the right to delete and to opt out of the sale of data, with 45 days to answer. Even where there is no law, people-search sites usually have a removal form for anyone.
lei-pipeda-nome = Personal Information Protection and Electronic Documents Act (Canada)
lei-pipeda-nota = 30 days to answer an access request. PIPEDA lets you withdraw consent and ask for correction; in Quebec, Law 25 also gives the right to deletion and de-indexing.
lei-appi-nome = Act on the Protection of Personal Information of Japan (個人情報保護法)
lei-appi-nota = The law asks for an answer without delay, with no number of days; the app uses 14 days as a reference for following up. Companies that pass on lists of people (名簿業者) must stop when the person asks (opt-out) and are registered with the PPC.
lei-argentina-sigla = Law 25,326
lei-argentina-nome = Personal Data Protection Law No. 25,326 (Argentina)
lei-argentina-nota = 10 calendar days for access (Section 14) and 5 business days to correct or delete (Section 16). The request is free.
lei-mexico-nome = Federal Law on the Protection of Personal Data Held by Private Parties (Mexico)
lei-mexico-nota = The company has 20 days to answer and 15 more to carry out what it accepted (ARCO rights: access, rectification, cancellation and opposition).
lei-colombia-sigla = Law 1581
lei-colombia-nome = Data Protection Law 1581 of 2012 (Colombia)
lei-colombia-nota = 10 business days for queries (access, Art. 14) and 15 business days for claims, such as deleting or correcting (Art. 15).
lei-generica-sigla = Local law
lei-generica-nome = Your country's data protection law
lei-generica-nota = Without a law the app knows, the letter asks for removal based on the site's privacy policy and the applicable law, and the app uses 30 days as a reference.

## Request types
tipo-exclusao = Delete my data
tipo-acesso = Find out what data they have on me
tipo-oposicao = Stop selling it or using it for advertising

## Deadlines ($n is the count)
prazo-corridos =
    { $n ->
        [1] 1 day
       *[other] { $n } days
    }
prazo-uteis =
    { $n ->
        [1] 1 working day
       *[other] { $n } working days
    }
prazo-meses =
    { $n ->
        [1] 1 month
       *[other] { $n } months
    }

## Catalogue categories
categoria-busca-pessoas = People search
categoria-corretor = Data brokers
categoria-credito = Credit bureaus
categoria-telemarketing = Calls and advertising
categoria-buscador = Search engines
categoria-registro-publico = Court cases and public records
categoria-vazamentos = Data breaches
categoria-conta = Accounts in your name

## State of a site
estado-site-a-conferir = To check
estado-site-encontrado = My data is there
estado-site-nao-encontrado = Not found
estado-site-pedido-feito = Request made
estado-site-removido = Removed

## State of a request
estado-pedido-rascunho = Draft (not sent)
estado-pedido-enviado = Sent, awaiting reply
estado-pedido-em-andamento = In progress
estado-pedido-atendido = Fulfilled
estado-pedido-recusado = Refused

## Reminders
aviso-prazo-vencido = { $empresa }: the deadline ended on { $data } without a solution. Send a follow-up or complain to the authority.
aviso-vence-logo = { $empresa }: the deadline to answer ends on { $data }.
aviso-reconferir = { $site }: it's been { $dias } days since the data came down. Sites like this often publish it again; check.

## Password check advice
senha-conselho-limpa = This password doesn't appear in known breaches. That doesn't mean it's strong: use a long password, different for each service, and two-step verification.
senha-conselho-vazou = This password has already leaked and is on the lists scammers try first. Change it on every service where you use it, to a different password for each one, and turn on two-step verification.

## Errors
erro-nao-e-relatorio = not a report: { $caminho }
erro-copia-invalida = the file isn't a Sorvanta copy ({ $mensagem })
erro-dados-mudando = another program was changing the data file; try again

## Person report
relatorio-titulo = Privacy requests · { $nome } · { $data }
relatorio-h1 = Requests about the personal data of { $nome }
relatorio-gerado = { $app } · generated on { $data } · { $pais }
relatorio-lei = Applicable law: { $lei }. Authority: { $autoridade }.
relatorio-pedidos = Requests
relatorio-nenhum = No requests recorded.
relatorio-col-empresa = Company
relatorio-col-pedido = Request
relatorio-col-enviado = Sent on
relatorio-col-prazo = Deadline
relatorio-col-situacao = Status
relatorio-col-protocolo = Reference and notes
relatorio-vencido = (overdue)
relatorio-sites = Sites checked
relatorio-col-site = Site
relatorio-col-data = Date
relatorio-col-pagina = Page
relatorio-rodape = Report generated by the person themselves from their notes in the app. Also keep copies of the emails sent and received, which are the proof of the request.

## Start
inicio-sem-resposta = Sorvanta is already open but is not responding

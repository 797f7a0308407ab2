# Sorvanta: testi del motore in italiano.
# Tutte le lingue hanno gli stessi id, nello stesso ordine, con le stesse variabili.
# Solo messaggi: niente termini, attributi o funzioni; i numeri arrivano solo come argomenti.

## Paesi
pais-br = Brasile
pais-pt = Portogallo
pais-es = Spagna
pais-fr = Francia
pais-de = Germania
pais-it = Italia
pais-ue = Altro Paese dell'Unione europea
pais-uk = Regno Unito
pais-us-ca = Stati Uniti (California)
pais-us = Stati Uniti (altri Stati)
pais-ca = Canada
pais-jp = Giappone
pais-ar = Argentina
pais-mx = Messico
pais-co = Colombia
pais-outro = Altro Paese

## Autorità per la protezione dei dati
autoridade-br = ANPD, l'Autorità nazionale per la protezione dei dati del Brasile (e, contro le aziende, consumidor.gov.br)
autoridade-pt = CNPD, la Commissione nazionale per la protezione dei dati del Portogallo
autoridade-es = AEPD, l'Agencia Española de Protección de Datos
autoridade-fr = CNIL, la Commission nationale de l'informatique et des libertés
autoridade-de = l'autorità per la protezione dei dati del tuo Land (o il BfDI, l'autorità federale)
autoridade-it = Garante per la protezione dei dati personali
autoridade-ue = l'autorità per la protezione dei dati del tuo paese (elenco sul sito del Comitato europeo per la protezione dei dati)
autoridade-uk = ICO, l'Information Commissioner's Office
autoridade-us-ca = CPPA, la California Privacy Protection Agency
autoridade-us = il procuratore generale (Attorney General) del tuo Stato
autoridade-ca = OPC, l'Office of the Privacy Commissioner of Canada (in Québec, la Commission d'accès à l'information)
autoridade-jp = PPC, la Commissione per la protezione delle informazioni personali (個人情報保護委員会)
autoridade-ar = AAIP, l'Agencia de Acceso a la Información Pública
autoridade-mx = la Secretaría Anticorrupción y Buen Gobierno (che ha assunto le funzioni dell'ex INAI)
autoridade-co = SIC, la Superintendencia de Industria y Comercio
autoridade-outro = l'autorità per la protezione dei dati o per la tutela dei consumatori del tuo paese

## Leggi: nome completo, nota e sigla
lei-lgpd-nome = Legge generale sulla protezione dei dati del Brasile (Legge n. 13.709/2018)
lei-lgpd-nota = La LGPD fissa 15 giorni per la risposta completa a una richiesta di accesso (art. 19, II). Per la cancellazione o la cessazione dell'uso, richiede una risposta immediata o la spiegazione del motivo (art. 18, § 4); l'app usa gli stessi 15 giorni per ricordarti di inviare un sollecito. La richiesta è gratuita (art. 18, § 5). I dati che l'azienda è obbligata per legge a conservare possono restare, ma deve dire quali.
lei-gdpr-nome = Regolamento generale sulla protezione dei dati dell'Unione europea (GDPR)
lei-gdpr-nota = L'azienda ha 1 mese per rispondere (art. 12, par. 3), prorogabile di altri 2 mesi nei casi complessi, con avviso entro il primo mese. La richiesta è gratuita. Per il marketing diretto, l'opposizione (art. 21, par. 3) non può essere rifiutata.
lei-uk-gdpr-nome = UK GDPR e Data Protection Act 2018 (Regno Unito)
lei-uk-gdpr-nota = Stesse regole del GDPR: 1 mese per rispondere, prorogabile di altri 2 nei casi complessi. La richiesta è gratuita.
lei-ccpa-nome = California Consumer Privacy Act, modificato dal CPRA
lei-ccpa-nota = 45 giorni per cancellare o comunicare, prorogabili una volta di altri 45 con avviso; la richiesta di non vendere o condividere va soddisfatta entro 15 giorni lavorativi. I data broker registrati rispondono anche tramite la piattaforma DROP del governo della California, che invia un'unica richiesta a tutti.
lei-eua-sigla = Leggi statali USA
lei-eua-nome = Leggi sulla privacy degli Stati americani e regole di rimozione dei siti stessi
lei-eua-nota = Fuori dalla California, diversi Stati (come Virginia, Colorado, Connecticut e Texas) danno il diritto alla cancellazione e a opporsi alla vendita dei dati, con 45 giorni per rispondere. Anche dove non c'è una legge, i siti di ricerca di persone di solito hanno un modulo di rimozione aperto a chiunque.
lei-pipeda-nome = Personal Information Protection and Electronic Documents Act (Canada)
lei-pipeda-nota = 30 giorni per rispondere a una richiesta di accesso. La PIPEDA consente di revocare il consenso e di chiedere la rettifica; in Québec, la Legge 25 dà anche il diritto alla cancellazione e alla deindicizzazione.
lei-appi-nome = Legge sulla protezione delle informazioni personali del Giappone (個人情報保護法)
lei-appi-nota = La legge chiede una risposta senza ritardo, senza un numero di giorni; l'app usa 14 giorni come riferimento per sollecitare. Le aziende che cedono elenchi di persone (名簿業者) devono smettere quando la persona lo chiede (opt-out) e sono registrate presso la PPC.
lei-argentina-sigla = Legge 25.326
lei-argentina-nome = Ley 25.326 de Protección de los Datos Personales (Argentina)
lei-argentina-nota = 10 giorni di calendario per l'accesso (art. 14) e 5 giorni lavorativi per rettificare o cancellare (art. 16). La richiesta è gratuita.
lei-mexico-nome = Ley Federal de Protección de Datos Personales en Posesión de los Particulares (Messico)
lei-mexico-nota = L'azienda ha 20 giorni per rispondere e altri 15 per attuare ciò che ha accettato (diritti ARCO: accesso, rettifica, cancellazione e opposizione).
lei-colombia-sigla = Legge 1581
lei-colombia-nome = Ley 1581 de 2012 de Protección de Datos Personales (Colombia)
lei-colombia-nota = 10 giorni lavorativi per le consultazioni (accesso, art. 14) e 15 giorni lavorativi per i reclami, come cancellare o correggere (art. 15).
lei-generica-sigla = Legge locale
lei-generica-nome = La legge sulla protezione dei dati del tuo paese
lei-generica-nota = Senza una legge nota all'app, la lettera chiede la rimozione in base all'informativa sulla privacy del sito e alla legge applicabile, e l'app usa 30 giorni come riferimento.

## Tipi di richiesta
tipo-exclusao = Cancellare i miei dati
tipo-acesso = Sapere quali dati hanno su di me
tipo-oposicao = Smettere di venderli o di usarli per la pubblicità

## Termini ($n è il numero)
prazo-corridos =
    { $n ->
        [1] 1 giorno
       *[other] { $n } giorni
    }
prazo-uteis =
    { $n ->
        [1] 1 giorno lavorativo
       *[other] { $n } giorni lavorativi
    }
prazo-meses =
    { $n ->
        [1] 1 mese
       *[other] { $n } mesi
    }

## Categorie del catalogo
categoria-busca-pessoas = Ricerca di persone
categoria-corretor = Data broker
categoria-credito = Centrali rischi
categoria-telemarketing = Chiamate e pubblicità
categoria-buscador = Motori di ricerca
categoria-registro-publico = Processi e registri pubblici
categoria-vazamentos = Violazioni di dati
categoria-conta = Account a tuo nome

## Stato di un sito
estado-site-a-conferir = Da verificare
estado-site-encontrado = I miei dati sono lì
estado-site-nao-encontrado = Non trovato
estado-site-pedido-feito = Richiesta inviata
estado-site-removido = Rimosso

## Stato di una richiesta
estado-pedido-rascunho = Bozza (non inviata)
estado-pedido-enviado = Inviata, in attesa di risposta
estado-pedido-em-andamento = In corso
estado-pedido-atendido = Soddisfatta
estado-pedido-recusado = Respinta

## Promemoria
aviso-prazo-vencido = { $empresa }: il termine è scaduto il { $data } senza soluzione. Invia un sollecito o presenta un reclamo all'autorità.
aviso-vence-logo = { $empresa }: il termine per la risposta scade il { $data }.
aviso-reconferir = { $site }: i dati sono stati rimossi { $dias } giorni fa. Siti come questo spesso li ripubblicano; controlla.

## Consigli della verifica delle password
senha-conselho-limpa = Questa password non compare nelle violazioni di dati note. Ciò non significa che sia robusta: usa una password lunga, diversa per ogni servizio, e la verifica in due passaggi.
senha-conselho-vazou = Questa password è già stata compromessa ed è negli elenchi che i truffatori provano per primi. Cambiala in tutti i servizi in cui la usi, con una password diversa per ciascuno, e attiva la verifica in due passaggi.

## Errori
erro-nao-e-relatorio = non è un rapporto: { $caminho }
erro-copia-invalida = il file non è una copia di Sorvanta ({ $mensagem })
erro-dados-mudando = un altro programma stava modificando il file dei dati; riprova

## Rapporto della persona
relatorio-titulo = Richieste sulla privacy · { $nome } · { $data }
relatorio-h1 = Richieste sui dati personali di { $nome }
relatorio-gerado = { $app } · generato il { $data } · { $pais }
relatorio-lei = Legge applicabile: { $lei }. Autorità: { $autoridade }.
relatorio-pedidos = Richieste
relatorio-nenhum = Nessuna richiesta registrata.
relatorio-col-empresa = Azienda
relatorio-col-pedido = Richiesta
relatorio-col-enviado = Inviata il
relatorio-col-prazo = Termine
relatorio-col-situacao = Stato
relatorio-col-protocolo = Riferimento e note
relatorio-vencido = (scaduto)
relatorio-sites = Siti verificati
relatorio-col-site = Sito
relatorio-col-data = Data
relatorio-col-pagina = Pagina
relatorio-rodape = Rapporto generato dalla persona stessa a partire dai propri appunti nell'app. Conserva anche le copie delle email inviate e ricevute, che sono la prova della richiesta.

## Avvio
inicio-sem-resposta = Sorvanta è già aperto, ma non risponde

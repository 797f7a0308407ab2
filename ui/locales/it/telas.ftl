# Testi delle schermate di Sorvanta. Le frasi del motore (paesi, leggi, scadenze, catalogo, promemoria) si trovano in
# privacidade.ftl e privacidade-catalogo.ftl, che anche le schermate leggono.

## Barra superiore

tb-privado = I tuoi dati restano su questo computer
tb-idioma = Lingua
tb-tema = Tema chiaro/scuro
tb-minimizar = Riduci a icona
tb-maximizar = Ingrandisci
tb-fechar = Chiudi

## Menu laterale

nav-secoes = Sezioni
nav-pessoa = Persona
nav-inicio = Inizio
nav-inicio-sub = Promemoria e prossimi passi
nav-sites = Dove sono i miei dati
nav-sites-sub = Siti del tuo paese, con la rimozione
nav-pedidos = Richieste
nav-pedidos-sub = Lettere inviate e scadenze
nav-pedidos-aguardando = { $n ->
    [1] 1 in attesa di risposta
   *[other] { $n } in attesa di risposta
}
nav-senha = Password compromessa
nav-senha-sub = Verifica senza inviare la password
nav-pessoas = Persone
nav-pessoas-sub = Nome, email, telefoni, paese
nav-dicas = Come proteggerti
nav-dicas-sub = Perché i dati non tornino
rail-versao = versione { $versao } · siti verificati il { $data }

## Errori

err-vazio = Manca il nome.
err-nao-existe = Non abbiamo trovato questo elemento. Potrebbe essere stato eliminato.
err-disco = Impossibile salvare su questo computer ({ $mensagem }).
err-rede = Impossibile contattare il servizio delle password compromesse ({ $mensagem }). Controlla la connessione a internet e riprova.
err-endereco = Per sicurezza, l'app apre solo gli indirizzi del proprio catalogo.

## Inizio

ini-titulo = Togli i tuoi dati da dove non dovrebbero stare
ini-lead = Siti di ricerca di persone, liste di telemarketing, archivi venduti e risultati di Google. L'app ti mostra dove cercare nel tuo paese, prepara la richiesta in base alla legge applicabile ({ $lei }) e ti ricorda di inviare un sollecito quando la scadenza passa.
ini-lei = quella del tuo paese
ini-mandar-cobranca = Invia un sollecito
ini-conferir = Verifica
ini-stat-com-dados = siti con i tuoi dati
ini-stat-aguardando = richieste in attesa
ini-stat-removidos = rimossi
ini-stat-sem-nada = verificati senza nulla
ini-passo-1 = Cerca il tuo nome sui siti del tuo paese
ini-passo-1-sub = L'app prepara la ricerca su ogni sito. Segna dove compaiono i tuoi dati.
ini-passo-2 = Chiedi la rimozione
ini-passo-2-sub = Con il modulo ufficiale del sito o con la lettera pronta secondo la legge del tuo paese.
ini-passo-3 = Segui la scadenza
ini-passo-3-sub = L'app ti avvisa quando l'azienda supera la scadenza e prepara il sollecito.
ini-passo-4 = Verifica le tue password
ini-passo-4-sub = Una password compromessa apre le altre porte. La verifica non invia la password.
ini-procurar = Cerca i miei dati
ini-escrever = Scrivi a un'azienda

## Dove sono i miei dati

sites-eyebrow = Dove sono i miei dati · { $pais }
sites-titulo = { $n ->
    [1] 1 posto da verificare
   *[other] { $n } posti da verificare
}
sites-carregando = Caricamento dei siti…
sites-lead = Fai clic su "Cerca il mio nome" per aprire la ricerca già pronta nel browser. Se compaiono i tuoi dati, segna il sito e chiedi la rimozione per la via ufficiale. L'app non compila mai moduli e non invia nulla da sola.
sites-todos = Tutti
sites-pendentes = Da fare
sites-procurar-nome = Cerca il mio nome
sites-procurar = Cerca "{ $nome }"
sites-abrir-site = Apri il sito
sites-pagina-remocao = Pagina di rimozione
sites-escrever = Scrivi la richiesta
sites-registrar = Registra la richiesta
sites-situacao = Stato
sites-pagina-label = Indirizzo della pagina con i tuoi dati (va nella lettera)
sites-reaparece = Questo sito tende a ripubblicare: l'app ti ricorda di verificare { $dias } giorni dopo la rimozione.
sites-outra-empresa = Scrivi a un'altra azienda

## Lettera di richiesta

carta-tipo-exclusao = Cancellare i miei dati
carta-tipo-acesso = Sapere cosa hanno su di me
carta-tipo-oposicao = Smettere di vendere i miei dati e di inviarmi pubblicità
lingua-pt = Portoghese
lingua-en = Inglese
lingua-es = Spagnolo
carta-dialogo = Richiesta
carta-titulo-site = Richiesta a { $site }
carta-titulo = Richiesta a un'azienda
carta-sub = Rileggi, invia dalla tua email o incolla nel modulo del sito, e registra qui la richiesta perché l'app segua la scadenza.
carta-fechar = Chiudi
carta-o-que = Cosa vuoi
carta-empresa = Azienda o sito
carta-empresa-ph = Nome dell'azienda
carta-para = Email privacy dell'azienda
carta-para-dica = Si trova nell'informativa sulla privacy del sito ("responsabile della protezione dei dati", "DPO" o "privacy").
carta-para-ph = privacy@negozioesempio.it
carta-lei = Legge
carta-lingua = Lingua della lettera
carta-lingua-dica = La lettera esce in portoghese, inglese o spagnolo, le lingue che le aziende accettano di solito.
carta-incluir = Cosa mettere nella lettera perché trovino i tuoi dati
carta-incluir-dica = Includi solo il necessario. La lettera dice che questi dati servono solo per la richiesta.
carta-paginas = Pagine con i tuoi dati
carta-prazo = Termine di risposta: { $prazo }. Se non rispondono: { $autoridade }.
carta-assunto = Oggetto
carta-texto = Testo (modificabile)
carta-copiado = Testo copiato. Incollalo nell'email o nel modulo del sito.
carta-nao-copiou = Impossibile copiare; seleziona il testo e usa Ctrl+C.
carta-copiar = Copia
carta-abrir-email = Apri nella mia email
carta-preencha-email = Inserisci l'email dell'azienda
carta-rascunho = Salva bozza
carta-ja-enviei = L'ho inviata: segui la scadenza

## Sollecito

cob-dialogo = Sollecito
cob-titulo = Sollecito a { $empresa }
cob-sub = Concede 5 giorni all'azienda. Senza risposta, presenta un reclamo all'autorità con la copia della richiesta e del sollecito.
cob-texto = Testo
cob-reclamacao = Reclamo: { $autoridade }.
cob-abrir-autoridade = Apri il sito dell'autorità
cob-copiado = Testo copiato.
cob-nao-copiou = Impossibile copiare.
cob-ja-enviei = Ho inviato il sollecito

## Richieste

ped-estado-rascunho = Bozza
ped-estado-enviado = In attesa di risposta
ped-estado-em-andamento = In corso
ped-estado-atendido = Soddisfatta
ped-estado-recusado = Respinta
ped-prazo-vencido = Scadenza superata
ped-eyebrow = Richieste · { $lei }
ped-titulo = Le tue richieste e le scadenze
ped-titulo-vazio = Ancora nessuna richiesta
ped-lead = Registra ogni richiesta il giorno in cui la invii. L'app calcola la scadenza secondo la legge, ti avvisa quando passa e prepara il sollecito.
ped-enviado-em = inviata il { $data }
ped-nao-enviado = non inviata
ped-vencido = scadenza superata
ped-vence-em = scade il { $data }
ped-protocolo = Numero di protocollo
ped-enviado-label = Inviata il
ped-notas = Note (risposta dell'azienda, richiesta di documenti…)
ped-cobrar = Invia un sollecito
ped-cobrar-ultima = Invia un sollecito (ultimo il { $data })
ped-reclamar = Presenta un reclamo all'autorità
ped-apagar = Elimina
ped-relatorio-salvo = Rapporto salvato in { $caminho }. Allegalo al reclamo, insieme alle copie delle email.
ped-abrir = Apri
ped-novo = Nuova richiesta
ped-salvar-relatorio = Salva rapporto
ped-nome-relatorio = Richieste di privacy - { $nome }.html

## Password compromessa

senha-eyebrow = Password compromessa
senha-titulo = Questa password è già comparsa in una violazione di dati?
senha-lead = L'app calcola un'impronta della password qui sul computer e invia solo i primi 5 caratteri di quell'impronta al servizio Pwned Passwords. La password non lascia mai il computer e non viene salvata.
senha-label = Password
senha-esconder = Nascondi
senha-mostrar = Mostra
senha-conferir = Verifica
senha-vazou = { $vezes ->
    [1] Compromessa: comparsa 1 volta
   *[other] Compromessa: comparsa { $vezes } volte
}
senha-limpa = Non compare nelle violazioni note
senha-rodape = Per vedere in quali violazioni è comparsa la tua email, usa Have I Been Pwned o Mozilla Monitor, che trovi in "Dove sono i miei dati". Dati sulle password: Pwned Passwords, di Troy Hunt (https://haveibeenpwned.com/Passwords).

## Persone

pes-nova = Nuova persona
pes-comecar = Per iniziare
pes-dados = Dati della persona
pes-titulo-outra = Chi altro vuoi proteggere?
pes-titulo-primeira = Di chi sono i dati che vuoi togliere da internet?
pes-lead = L'app usa questi dati per preparare le ricerche e le lettere. Restano solo su questo computer; la lettera contiene solo ciò che selezioni.
pes-nome = Nome completo
pes-outros = Altri nomi (facoltativo)
pes-outros-dica = Cognome da nubile, soprannome, senza il secondo nome: i siti usano varianti.
pes-emails = Email
pes-telefones = Telefoni
pes-um-por-linha = uno per riga
pes-enderecos = Città o indirizzo
pes-enderecos-dica = Per riconoscere i profili giusti. Nella lettera, meglio solo la città.
pes-pais = Dove vive (decide la legge e i siti)
pes-salvar-ver = Salva e vedi i siti
pes-salvar = Salva
pes-salvo = Salvato.
pes-apagar = Elimina questa persona e tutti i suoi dati
pes-outra = Proteggi un'altra persona
pes-salvar-copia = Salva una copia
pes-copia-salva = Copia salvata in { $caminho }.
pes-trazer-copia = Importa una copia da un altro computer
pes-copia-trazida = Copia importata.
pes-apagar-titulo = Eliminare { $nome }?
pes-apagar-texto = Vengono eliminati la persona, i siti annotati e le richieste. Le email già inviate non vengono toccate.
pes-importar-titulo = Sostituire i dati di questo computer?
pes-importar-texto = I dati di questo computer saranno sostituiti da quelli della copia. Se vuoi, salva prima una copia.
pes-cancelar = Annulla
pes-apagar-botao = Elimina
pes-escolher-copia = Scegli la copia

## Come proteggerti

dicas-titulo = Perché i tuoi dati non tornino
dicas-lead = Rimuovere è metà del lavoro. L'altra metà è diffondere meno dati d'ora in poi.
dica-1-titulo = Dai meno dati quando ti registri
dica-1-texto = Negozi, concorsi a premi e app chiedono codice fiscale, telefono e indirizzo per abitudine. Compila solo i campi obbligatori e rifiuta "accetto di ricevere offerte dai partner".
dica-2-titulo = Un'email per le registrazioni
dica-2-texto = Usa un'email solo per negozi e promozioni. Quando inizia a ricevere truffe, sai da dove arrivano e non esponi quella principale.
dica-3-titulo = Una password diversa per ogni sito
dica-3-texto = Le violazioni capitano. Con password diverse e verifica in due passaggi, la password compromessa di un sito non apre gli altri.
dica-4-titulo = Profilo pubblico con meno dettagli
dica-4-texto = Data di nascita, città, scuola e nomi dei parenti sui social aiutano truffatori e siti di ricerca di persone. Lasciali visibili solo agli amici.
dica-5-titulo = Chiedi da dove hanno preso i tuoi dati
dica-5-texto = Quando ti chiama un'azienda sconosciuta, chiedi da dove ha preso il tuo numero e chiedi la cancellazione secondo la legge. È tenuta a risponderti.
dica-6-titulo = Verifica di tanto in tanto
dica-6-texto = I siti di ricerca di persone ripubblicano dati nuovi. L'app ti ricorda di verificare { $dias } giorni dopo ogni rimozione.

## Finestre dei file

arq-relatorio-titulo = Salva il rapporto come
arq-relatorio-filtro = Pagina web (HTML)
arq-copia-titulo = Salva la copia dei tuoi dati
arq-copia-filtro = Copia di Sorvanta
arq-copia-nome = sorvanta-copia.json
arq-importar-titulo = Scegli la copia di Sorvanta

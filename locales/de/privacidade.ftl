# Sorvanta: Texte des Kerns auf Deutsch.
# Alle Sprachen haben dieselben IDs in derselben Reihenfolge mit denselben Variablen.
# Nur Nachrichten: keine Terme, Attribute oder Funktionen; Zahlen kommen nur als Argumente.

## Länder
pais-br = Brasilien
pais-pt = Portugal
pais-es = Spanien
pais-fr = Frankreich
pais-de = Deutschland
pais-it = Italien
pais-ue = Anderes Land der Europäischen Union
pais-uk = Vereinigtes Königreich
pais-us-ca = Vereinigte Staaten (Kalifornien)
pais-us = Vereinigte Staaten (andere Bundesstaaten)
pais-ca = Kanada
pais-jp = Japan
pais-ar = Argentinien
pais-mx = Mexiko
pais-co = Kolumbien
pais-outro = Anderes Land

## Datenschutzbehörden
autoridade-br = ANPD, die brasilianische Nationale Datenschutzbehörde (und gegenüber Unternehmen consumidor.gov.br)
autoridade-pt = CNPD, die portugiesische Nationale Datenschutzkommission
autoridade-es = AEPD, die Agencia Española de Protección de Datos
autoridade-fr = CNIL, die Commission nationale de l'informatique et des libertés
autoridade-de = die Datenschutzaufsichtsbehörde Ihres Bundeslandes (oder der BfDI, die Bundesbehörde)
autoridade-it = Garante per la protezione dei dati personali
autoridade-ue = die Datenschutzbehörde Ihres Landes (Liste auf der Website des Europäischen Datenschutzausschusses)
autoridade-uk = ICO, das Information Commissioner's Office
autoridade-us-ca = CPPA, die California Privacy Protection Agency
autoridade-us = der Generalstaatsanwalt (Attorney General) Ihres Bundesstaates
autoridade-ca = OPC, das Office of the Privacy Commissioner of Canada (in Quebec die Commission d'accès à l'information)
autoridade-jp = PPC, die Kommission zum Schutz personenbezogener Informationen (個人情報保護委員会)
autoridade-ar = AAIP, die Agencia de Acceso a la Información Pública
autoridade-mx = die Secretaría Anticorrupción y Buen Gobierno (die die Aufgaben des früheren INAI übernommen hat)
autoridade-co = SIC, die Superintendencia de Industria y Comercio
autoridade-outro = die Datenschutz- oder Verbraucherschutzbehörde Ihres Landes

## Gesetze: voller Name, Hinweis und Kurzname
lei-lgpd-nome = Allgemeines Datenschutzgesetz Brasiliens (Gesetz Nr. 13.709/2018)
lei-lgpd-nota = Das LGPD sieht 15 Tage für die vollständige Antwort auf ein Auskunftsersuchen vor (Art. 19 II). Für Löschung oder das Einstellen der Nutzung verlangt es eine sofortige Antwort oder eine Begründung (Art. 18 § 4); die App nutzt dieselben 15 Tage, um Sie ans Nachfassen zu erinnern. Der Antrag ist kostenlos (Art. 18 § 5). Daten, die das Unternehmen gesetzlich aufbewahren muss, dürfen bleiben, aber es muss sagen, welche.
lei-gdpr-nome = Datenschutz-Grundverordnung der Europäischen Union (DSGVO)
lei-gdpr-nota = Das Unternehmen hat 1 Monat Zeit für die Antwort (Art. 12 Abs. 3), in komplexen Fällen um 2 weitere Monate verlängerbar, mit Mitteilung innerhalb des ersten Monats. Der Antrag ist kostenlos. Ein Widerspruch gegen Direktwerbung (Art. 21 Abs. 3) kann nicht abgelehnt werden.
lei-uk-gdpr-nome = UK GDPR und Data Protection Act 2018 (Vereinigtes Königreich)
lei-uk-gdpr-nota = Dieselben Regeln wie in der DSGVO: 1 Monat für die Antwort, in komplexen Fällen um 2 weitere verlängerbar. Der Antrag ist kostenlos.
lei-ccpa-nome = California Consumer Privacy Act, geändert durch den CPRA
lei-ccpa-nota = 45 Tage für Löschung oder Auskunft, einmal um weitere 45 Tage mit Mitteilung verlängerbar; ein Antrag, Daten nicht zu verkaufen oder weiterzugeben, muss innerhalb von 15 Arbeitstagen erfüllt werden. Registrierte Datenhändler antworten auch über die Plattform DROP der Regierung Kaliforniens, die einen einzigen Antrag an alle schickt.
lei-eua-sigla = US-Bundesstaatsgesetze
lei-eua-nome = Datenschutzgesetze der US-Bundesstaaten und die Löschrichtlinien der Websites selbst
lei-eua-nota = Außerhalb Kaliforniens geben mehrere Bundesstaaten (etwa Virginia, Colorado, Connecticut und Texas) das Recht auf Löschung und auf Widerspruch gegen den Verkauf der Daten, mit 45 Tagen für die Antwort. Selbst wo es kein Gesetz gibt, haben Personensuchmaschinen meist ein Löschformular für alle.
lei-pipeda-nome = Personal Information Protection and Electronic Documents Act (Kanada)
lei-pipeda-nota = 30 Tage für die Antwort auf ein Auskunftsersuchen. PIPEDA erlaubt es, die Einwilligung zu widerrufen und eine Berichtigung zu verlangen; in Quebec gibt das Gesetz 25 zudem das Recht auf Löschung und Deindexierung.
lei-appi-nome = Gesetz zum Schutz personenbezogener Informationen Japans (個人情報保護法)
lei-appi-nota = Das Gesetz verlangt eine Antwort ohne Verzögerung, nennt aber keine Zahl von Tagen; die App nimmt 14 Tage als Richtwert zum Nachfassen. Unternehmen, die Personenlisten weitergeben (名簿業者), müssen damit aufhören, wenn die Person es verlangt (Opt-out), und sind bei der PPC registriert.
lei-argentina-sigla = Gesetz 25.326
lei-argentina-nome = Ley 25.326 de Protección de los Datos Personales (Argentinien)
lei-argentina-nota = 10 Kalendertage für die Auskunft (Art. 14) und 5 Arbeitstage für Berichtigung oder Löschung (Art. 16). Der Antrag ist kostenlos.
lei-mexico-nome = Ley Federal de Protección de Datos Personales en Posesión de los Particulares (Mexiko)
lei-mexico-nota = Das Unternehmen hat 20 Tage für die Antwort und weitere 15, um umzusetzen, was es zugesagt hat (ARCO-Rechte: Auskunft, Berichtigung, Löschung und Widerspruch).
lei-colombia-sigla = Gesetz 1581
lei-colombia-nome = Ley 1581 de 2012 de Protección de Datos Personales (Kolumbien)
lei-colombia-nota = 10 Arbeitstage für Anfragen (Auskunft, Art. 14) und 15 Arbeitstage für Beschwerden wie Löschung oder Berichtigung (Art. 15).
lei-generica-sigla = Lokales Gesetz
lei-generica-nome = Das Datenschutzgesetz Ihres Landes
lei-generica-nota = Ohne ein Gesetz, das die App kennt, verlangt das Schreiben die Löschung auf Grundlage der Datenschutzerklärung der Website und des geltenden Rechts, und die App nimmt 30 Tage als Richtwert.

## Antragsarten
tipo-exclusao = Meine Daten löschen
tipo-acesso = Erfahren, welche Daten über mich gespeichert sind
tipo-oposicao = Verkauf und Nutzung für Werbung beenden

## Fristen ($n ist die Anzahl)
prazo-corridos =
    { $n ->
        [1] 1 Tag
       *[other] { $n } Tage
    }
prazo-uteis =
    { $n ->
        [1] 1 Arbeitstag
       *[other] { $n } Arbeitstage
    }
prazo-meses =
    { $n ->
        [1] 1 Monat
       *[other] { $n } Monate
    }

## Kategorien des Katalogs
categoria-busca-pessoas = Personensuche
categoria-corretor = Datenhändler
categoria-credito = Auskunfteien
categoria-telemarketing = Anrufe und Werbung
categoria-buscador = Suchmaschinen
categoria-registro-publico = Gerichtsverfahren und öffentliche Register
categoria-vazamentos = Datenlecks
categoria-conta = Konten auf Ihren Namen

## Stand einer Website
estado-site-a-conferir = Zu prüfen
estado-site-encontrado = Meine Daten sind dort
estado-site-nao-encontrado = Nicht gefunden
estado-site-pedido-feito = Antrag gestellt
estado-site-removido = Entfernt

## Stand eines Antrags
estado-pedido-rascunho = Entwurf (nicht gesendet)
estado-pedido-enviado = Gesendet, wartet auf Antwort
estado-pedido-em-andamento = In Bearbeitung
estado-pedido-atendido = Erfüllt
estado-pedido-recusado = Abgelehnt

## Erinnerungen
aviso-prazo-vencido = { $empresa }: Die Frist ist am { $data } ohne Lösung abgelaufen. Senden Sie ein Nachfassschreiben oder beschweren Sie sich bei der Behörde.
aviso-vence-logo = { $empresa }: Die Antwortfrist endet am { $data }.
aviso-reconferir = { $site }: Die Daten wurden vor { $dias } Tagen entfernt. Solche Websites veröffentlichen sie oft erneut; prüfen Sie nach.

## Hinweise der Passwortprüfung
senha-conselho-limpa = Dieses Passwort taucht in bekannten Datenlecks nicht auf. Das heißt nicht, dass es stark ist: Verwenden Sie ein langes Passwort, für jeden Dienst ein anderes, und die Zwei-Faktor-Authentifizierung.
senha-conselho-vazou = Dieses Passwort ist bereits kompromittiert und steht auf den Listen, die Betrüger zuerst ausprobieren. Ändern Sie es bei allen Diensten, bei denen Sie es verwenden, in ein jeweils anderes Passwort, und aktivieren Sie die Zwei-Faktor-Authentifizierung.

## Fehler
erro-nao-e-relatorio = kein Bericht: { $caminho }
erro-copia-invalida = die Datei ist keine Sorvanta-Kopie ({ $mensagem })
erro-dados-mudando = ein anderes Programm hat gerade die Datendatei geändert; versuchen Sie es erneut

## Bericht der Person
relatorio-titulo = Datenschutzanträge · { $nome } · { $data }
relatorio-h1 = Anträge zu den personenbezogenen Daten von { $nome }
relatorio-gerado = { $app } · erstellt am { $data } · { $pais }
relatorio-lei = Geltendes Gesetz: { $lei }. Behörde: { $autoridade }.
relatorio-pedidos = Anträge
relatorio-nenhum = Keine Anträge erfasst.
relatorio-col-empresa = Unternehmen
relatorio-col-pedido = Antrag
relatorio-col-enviado = Gesendet am
relatorio-col-prazo = Frist
relatorio-col-situacao = Status
relatorio-col-protocolo = Aktenzeichen und Notizen
relatorio-vencido = (überfällig)
relatorio-sites = Geprüfte Websites
relatorio-col-site = Website
relatorio-col-data = Datum
relatorio-col-pagina = Seite
relatorio-rodape = Bericht, den die Person selbst aus ihren Notizen in der App erstellt hat. Bewahren Sie auch Kopien der gesendeten und empfangenen E-Mails auf; sie sind der Nachweis des Antrags.

## Start
inicio-sem-resposta = Sorvanta ist bereits geöffnet, reagiert aber nicht

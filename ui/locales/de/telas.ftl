# Bildschirmtexte von Sorvanta. Die Sätze der Engine (Länder, Gesetze, Fristen, Katalog, Erinnerungen) stehen in
# privacidade.ftl und privacidade-catalogo.ftl, die die Bildschirme ebenfalls lesen.

## Titelleiste

tb-privado = Ihre Daten bleiben auf diesem Computer
tb-idioma = Sprache
tb-tema = Helles/dunkles Design
tb-minimizar = Minimieren
tb-maximizar = Maximieren
tb-fechar = Schließen

## Seitenmenü

nav-secoes = Bereiche
nav-pessoa = Person
nav-inicio = Start
nav-inicio-sub = Erinnerungen und nächste Schritte
nav-sites = Wo sind meine Daten
nav-sites-sub = Websites in Ihrem Land, mit Löschung
nav-pedidos = Anträge
nav-pedidos-sub = Gesendete Schreiben und Fristen
nav-pedidos-aguardando = { $n ->
    [1] 1 wartet auf Antwort
   *[other] { $n } warten auf Antwort
}
nav-senha = Kompromittiertes Passwort
nav-senha-sub = Prüfen, ohne das Passwort zu senden
nav-pessoas = Personen
nav-pessoas-sub = Name, E-Mails, Telefonnummern, Land
nav-dicas = So schützen Sie sich
nav-dicas-sub = Damit die Daten nicht zurückkommen
rail-versao = Version { $versao } · Websites geprüft am { $data }

## Fehler

err-vazio = Der Name fehlt.
err-nao-existe = Dieser Eintrag wurde nicht gefunden. Möglicherweise wurde er gelöscht.
err-disco = Speichern auf diesem Computer nicht möglich ({ $mensagem }).
err-rede = Der Dienst für kompromittierte Passwörter ist nicht erreichbar ({ $mensagem }). Prüfen Sie die Internetverbindung und versuchen Sie es erneut.
err-endereco = Aus Sicherheitsgründen öffnet die App nur Adressen aus ihrem eigenen Katalog.

## Start

ini-titulo = Holen Sie Ihre Daten dort weg, wo sie nicht hingehören
ini-lead = Personensuchmaschinen, Telefonwerbelisten, verkaufte Kundendaten und Google-Ergebnisse. Die App zeigt, wo Sie in Ihrem Land suchen sollten, bereitet den Antrag nach dem für Sie geltenden Recht ({ $lei }) vor und erinnert Sie ans Nachfassen, wenn die Frist abläuft.
ini-lei = je nach Wohnland
ini-mandar-cobranca = Nachfassschreiben senden
ini-conferir = Prüfen
ini-stat-com-dados = Websites mit Ihren Daten
ini-stat-aguardando = Anträge ohne Antwort
ini-stat-removidos = entfernt
ini-stat-sem-nada = geprüft, nichts gefunden
ini-passo-1 = Suchen Sie Ihren Namen auf den Websites Ihres Landes
ini-passo-1-sub = Die App bereitet die Suche auf jeder Website vor. Markieren Sie, wo Ihre Daten auftauchen.
ini-passo-2 = Beantragen Sie die Löschung
ini-passo-2-sub = Über das offizielle Formular der Website oder mit dem fertigen Schreiben nach dem Gesetz Ihres Landes.
ini-passo-3 = Behalten Sie die Frist im Blick
ini-passo-3-sub = Die App meldet, wenn das Unternehmen die Frist überschreitet, und bereitet das Nachfassschreiben vor.
ini-passo-4 = Prüfen Sie Ihre Passwörter
ini-passo-4-sub = Ein kompromittiertes Passwort öffnet die anderen Türen. Die Prüfung sendet das Passwort nicht.
ini-procurar = Meine Daten suchen
ini-escrever = An ein Unternehmen schreiben

## Wo sind meine Daten

sites-eyebrow = Wo sind meine Daten · { $pais }
sites-titulo = { $n ->
    [1] 1 Stelle zu prüfen
   *[other] { $n } Stellen zu prüfen
}
sites-carregando = Websites werden geladen…
sites-lead = Klicken Sie auf „Meinen Namen suchen“, um die vorbereitete Suche im Browser zu öffnen. Wenn Ihre Daten erscheinen, markieren Sie das und beantragen Sie die Löschung auf dem offiziellen Weg. Die App füllt nie Formulare aus und sendet nichts von selbst.
sites-todos = Alle
sites-pendentes = Offen
sites-procurar-nome = Meinen Namen suchen
sites-procurar = „{ $nome }“ suchen
sites-abrir-site = Website öffnen
sites-pagina-remocao = Löschseite
sites-escrever = Antrag schreiben
sites-registrar = Antrag erfassen
sites-situacao = Status
sites-pagina-label = Adresse der Seite mit Ihren Daten (kommt ins Schreiben)
sites-reaparece = Diese Website veröffentlicht oft erneut: Die App erinnert Sie { $dias } Tage nach der Löschung an eine erneute Prüfung.
sites-outra-empresa = An ein anderes Unternehmen schreiben

## Antragsschreiben

carta-tipo-exclusao = Meine Daten löschen
carta-tipo-acesso = Erfahren, was über mich gespeichert ist
carta-tipo-oposicao = Verkauf und Werbung stoppen
lingua-pt = Portugiesisch
lingua-en = Englisch
lingua-es = Spanisch
carta-dialogo = Antrag
carta-titulo-site = Antrag an { $site }
carta-titulo = Antrag an ein Unternehmen
carta-sub = Prüfen Sie das Schreiben, senden Sie es per E-Mail oder fügen Sie es ins Formular der Website ein, und erfassen Sie es hier, damit die App die Frist verfolgt.
carta-fechar = Schließen
carta-o-que = Was Sie möchten
carta-empresa = Unternehmen oder Website
carta-empresa-ph = Name des Unternehmens
carta-para = Datenschutz-E-Mail des Unternehmens
carta-para-dica = Sie steht in der Datenschutzerklärung der Website („Datenschutzbeauftragter“, „DPO“ oder „privacy“).
carta-para-ph = datenschutz@beispielshop.de
carta-lei = Gesetz
carta-lingua = Sprache des Schreibens
carta-lingua-dica = Das Schreiben wird auf Portugiesisch, Englisch oder Spanisch erstellt, den Sprachen, die Unternehmen meist annehmen.
carta-incluir = Was ins Schreiben kommt, damit man Ihren Datensatz findet
carta-incluir-dica = Geben Sie nur das Nötige an. Das Schreiben sagt, dass diese Daten nur für den Antrag dienen.
carta-paginas = Seiten mit Ihren Daten
carta-prazo = Antwortfrist: { $prazo }. Ohne Antwort: { $autoridade }.
carta-assunto = Betreff
carta-texto = Text (bearbeitbar)
carta-copiado = Text kopiert. Fügen Sie ihn in die E-Mail oder ins Formular der Website ein.
carta-nao-copiou = Kopieren nicht möglich; markieren Sie den Text und drücken Sie Strg+C.
carta-copiar = Kopieren
carta-abrir-email = In meinem E-Mail-Programm öffnen
carta-preencha-email = Geben Sie die E-Mail-Adresse des Unternehmens ein
carta-rascunho = Als Entwurf speichern
carta-ja-enviei = Schon gesendet: Frist verfolgen

## Nachfassschreiben

cob-dialogo = Nachfassschreiben
cob-titulo = Nachfassschreiben an { $empresa }
cob-sub = Gibt dem Unternehmen 5 Tage. Ohne Antwort beschweren Sie sich bei der Behörde, mit einer Kopie des Antrags und des Nachfassschreibens.
cob-texto = Text
cob-reclamacao = Beschwerde: { $autoridade }.
cob-abrir-autoridade = Website der Behörde öffnen
cob-copiado = Text kopiert.
cob-nao-copiou = Kopieren nicht möglich.
cob-ja-enviei = Nachfassschreiben gesendet

## Anträge

ped-estado-rascunho = Entwurf
ped-estado-enviado = Wartet auf Antwort
ped-estado-em-andamento = In Bearbeitung
ped-estado-atendido = Erfüllt
ped-estado-recusado = Abgelehnt
ped-prazo-vencido = Frist abgelaufen
ped-eyebrow = Anträge · { $lei }
ped-titulo = Ihre Anträge und die Fristen
ped-titulo-vazio = Noch keine Anträge
ped-lead = Erfassen Sie jeden Antrag am Tag des Versands. Die App berechnet die gesetzliche Frist, meldet, wenn sie abläuft, und bereitet das Nachfassschreiben vor.
ped-enviado-em = gesendet am { $data }
ped-nao-enviado = nicht gesendet
ped-vencido = Frist abgelaufen
ped-vence-em = fällig am { $data }
ped-protocolo = Aktenzeichen
ped-enviado-label = Gesendet am
ped-notas = Notizen (Antwort des Unternehmens, Anforderung von Nachweisen…)
ped-cobrar = Nachfassschreiben senden
ped-cobrar-ultima = Nachfassschreiben senden (zuletzt am { $data })
ped-reclamar = Bei der Behörde beschweren
ped-apagar = Löschen
ped-relatorio-salvo = Bericht gespeichert unter { $caminho }. Hängen Sie ihn zusammen mit den Kopien der E-Mails an die Beschwerde an.
ped-abrir = Öffnen
ped-novo = Neuer Antrag
ped-salvar-relatorio = Bericht speichern
ped-nome-relatorio = Datenschutzanträge - { $nome }.html

## Kompromittiertes Passwort

senha-eyebrow = Kompromittiertes Passwort
senha-titulo = Ist dieses Passwort schon in einem Datenleck aufgetaucht?
senha-lead = Die App berechnet hier auf dem Computer einen Hashwert des Passworts und sendet nur die ersten 5 Zeichen davon an den Dienst Pwned Passwords. Das Passwort verlässt nie den Computer und wird nicht gespeichert.
senha-label = Passwort
senha-esconder = Verbergen
senha-mostrar = Anzeigen
senha-conferir = Prüfen
senha-vazou = { $vezes ->
    [1] Kompromittiert: 1-mal gefunden
   *[other] Kompromittiert: { $vezes }-mal gefunden
}
senha-limpa = Taucht in keinem bekannten Datenleck auf
senha-rodape = Um zu sehen, in welchen Datenlecks Ihre E-Mail-Adresse aufgetaucht ist, nutzen Sie Have I Been Pwned oder Mozilla Monitor unter „Wo sind meine Daten“. Passwortdaten: Pwned Passwords, von Troy Hunt (https://haveibeenpwned.com/Passwords).

## Personen

pes-nova = Neue Person
pes-comecar = Zum Einstieg
pes-dados = Angaben zur Person
pes-titulo-outra = Wen möchten Sie noch schützen?
pes-titulo-primeira = Wessen Daten möchten Sie aus dem Internet entfernen?
pes-lead = Die App nutzt diese Angaben für die Suchen und die Schreiben. Sie bleiben nur auf diesem Computer; ein Schreiben enthält nur, was Sie auswählen.
pes-nome = Vollständiger Name
pes-outros = Weitere Namen (optional)
pes-outros-dica = Geburtsname, Spitzname, ohne zweiten Vornamen: Websites nutzen Varianten.
pes-emails = E-Mails
pes-telefones = Telefonnummern
pes-um-por-linha = eine pro Zeile
pes-enderecos = Ort oder Adresse
pes-enderecos-dica = Um die richtigen Profile zu erkennen. Im Schreiben genügt meist der Ort.
pes-pais = Wohnland (bestimmt Gesetz und Websites)
pes-salvar-ver = Speichern und Websites anzeigen
pes-salvar = Speichern
pes-salvo = Gespeichert.
pes-apagar = Diese Person und alle ihre Angaben löschen
pes-outra = Eine weitere Person schützen
pes-salvar-copia = Kopie speichern
pes-copia-salva = Kopie gespeichert unter { $caminho }.
pes-trazer-copia = Kopie von einem anderen Computer importieren
pes-copia-trazida = Kopie importiert.
pes-apagar-titulo = { $nome } löschen?
pes-apagar-texto = Die Person, die notierten Websites und die Anträge werden entfernt. Bereits gesendete E-Mails sind nicht betroffen.
pes-importar-titulo = Daten auf diesem Computer ersetzen?
pes-importar-texto = Die Daten auf diesem Computer werden durch die der Kopie ersetzt. Speichern Sie vorher bei Bedarf eine Kopie.
pes-cancelar = Abbrechen
pes-apagar-botao = Löschen
pes-escolher-copia = Kopie auswählen

## So schützen Sie sich

dicas-titulo = Damit Ihre Daten nicht zurückkommen
dicas-lead = Löschen ist die halbe Arbeit. Die andere Hälfte ist, künftig weniger Daten zu streuen.
dica-1-titulo = Bei Anmeldungen weniger angeben
dica-1-texto = Shops, Gewinnspiele und Apps fragen aus Gewohnheit nach Ausweisnummer, Telefon und Adresse. Füllen Sie nur Pflichtfelder aus und lehnen Sie „Ich möchte Angebote von Partnern erhalten“ ab.
dica-2-titulo = Eine E-Mail-Adresse für Anmeldungen
dica-2-texto = Nutzen Sie eine E-Mail-Adresse nur für Shops und Aktionen. Kommen dort Betrugsmails an, wissen Sie, woher sie stammen, und Ihre Hauptadresse bleibt geschützt.
dica-3-titulo = Überall ein anderes Passwort
dica-3-texto = Datenlecks passieren. Mit unterschiedlichen Passwörtern und Zwei-Faktor-Authentifizierung öffnet das kompromittierte Passwort einer Website nicht die anderen.
dica-4-titulo = Öffentliches Profil mit weniger Details
dica-4-texto = Geburtsdatum, Wohnort, Schule und Namen von Angehörigen in sozialen Netzwerken helfen Betrügern und Personensuchmaschinen. Zeigen Sie das nur Freunden.
dica-5-titulo = Fragen Sie, woher Ihre Daten stammen
dica-5-texto = Wenn ein unbekanntes Unternehmen anruft, fragen Sie, woher es Ihre Nummer hat, und verlangen Sie die Löschung nach dem Gesetz. Es ist zur Antwort verpflichtet.
dica-6-titulo = Prüfen Sie von Zeit zu Zeit
dica-6-texto = Personensuchmaschinen veröffentlichen Daten erneut. Die App erinnert Sie { $dias } Tage nach jeder Löschung an eine erneute Prüfung.

## Dateidialoge

arq-relatorio-titulo = Bericht speichern unter
arq-relatorio-filtro = Webseite (HTML)
arq-copia-titulo = Kopie Ihrer Daten speichern
arq-copia-filtro = Sorvanta-Kopie
arq-copia-nome = sorvanta-kopie.json
arq-importar-titulo = Sorvanta-Kopie auswählen

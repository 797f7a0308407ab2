# Sorvanta : textes du moteur en français.
# Toutes les langues ont les mêmes identifiants, dans le même ordre, avec les mêmes variables.
# Des messages seulement : ni termes, ni attributs, ni fonctions ; les nombres arrivent seulement en arguments.

## Pays
pais-br = Brésil
pais-pt = Portugal
pais-es = Espagne
pais-fr = France
pais-de = Allemagne
pais-it = Italie
pais-ue = Autre pays de l'Union européenne
pais-uk = Royaume-Uni
pais-us-ca = États-Unis (Californie)
pais-us = États-Unis (autres États)
pais-ca = Canada
pais-jp = Japon
pais-ar = Argentine
pais-mx = Mexique
pais-co = Colombie
pais-outro = Autre pays

## Autorités de protection des données
autoridade-br = ANPD, l'Autorité nationale de protection des données du Brésil (et, contre les entreprises, consumidor.gov.br)
autoridade-pt = CNPD, la Commission nationale de protection des données du Portugal
autoridade-es = AEPD, l'Agencia Española de Protección de Datos
autoridade-fr = CNIL, la Commission nationale de l'informatique et des libertés
autoridade-de = l'autorité de protection des données de votre Land (ou le BfDI, l'autorité fédérale)
autoridade-it = Garante per la protezione dei dati personali
autoridade-ue = l'autorité de protection des données de votre pays (liste sur le site du Comité européen de la protection des données)
autoridade-uk = ICO, l'Information Commissioner's Office
autoridade-us-ca = CPPA, la California Privacy Protection Agency
autoridade-us = le procureur général (Attorney General) de votre État
autoridade-ca = OPC, le Commissariat à la protection de la vie privée du Canada (au Québec, la Commission d'accès à l'information)
autoridade-jp = PPC, la Commission de protection des informations personnelles (個人情報保護委員会)
autoridade-ar = AAIP, l'Agencia de Acceso a la Información Pública
autoridade-mx = la Secretaría Anticorrupción y Buen Gobierno (qui a repris les missions de l'ancien INAI)
autoridade-co = SIC, la Superintendencia de Industria y Comercio
autoridade-outro = l'autorité de protection des données ou de protection des consommateurs de votre pays

## Lois : nom complet, note et sigle
lei-lgpd-nome = Loi générale sur la protection des données du Brésil (loi n° 13.709/2018)
lei-lgpd-nota = La LGPD fixe 15 jours pour la réponse complète à une demande d'accès (art. 19, II). Pour l'effacement ou l'arrêt de l'utilisation, elle exige une réponse immédiate ou l'explication du motif (art. 18, § 4) ; l'application utilise les mêmes 15 jours pour vous rappeler de relancer. La demande est gratuite (art. 18, § 5). Les données que l'entreprise est légalement tenue de conserver peuvent rester, mais elle doit dire lesquelles.
lei-gdpr-nome = Règlement général sur la protection des données de l'Union européenne (RGPD)
lei-gdpr-nota = L'entreprise a 1 mois pour répondre (art. 12, § 3), prolongeable de 2 mois dans les cas complexes, avec information dans le premier mois. La demande est gratuite. En matière de prospection, l'opposition (art. 21, § 3) ne peut pas être refusée.
lei-uk-gdpr-nome = UK GDPR et Data Protection Act 2018 (Royaume-Uni)
lei-uk-gdpr-nota = Mêmes règles que le RGPD : 1 mois pour répondre, prolongeable de 2 mois dans les cas complexes. La demande est gratuite.
lei-ccpa-nome = California Consumer Privacy Act, modifiée par la CPRA
lei-ccpa-nota = 45 jours pour effacer ou communiquer, prolongeables une fois de 45 jours avec information ; la demande de ne pas vendre ni partager doit être satisfaite sous 15 jours ouvrés. Les courtiers en données enregistrés répondent aussi via la plateforme DROP du gouvernement de Californie, qui envoie une seule demande à tous.
lei-eua-sigla = Lois des États américains
lei-eua-nome = Lois sur la vie privée des États américains et politiques de suppression des sites eux-mêmes
lei-eua-nota = Hors de Californie, plusieurs États (comme la Virginie, le Colorado, le Connecticut et le Texas) donnent le droit à l'effacement et le droit de s'opposer à la vente des données, avec 45 jours pour répondre. Même là où il n'y a pas de loi, les sites de recherche de personnes proposent souvent un formulaire de suppression ouvert à tous.
lei-pipeda-nome = Loi sur la protection des renseignements personnels et les documents électroniques (Canada)
lei-pipeda-nota = 30 jours pour répondre à une demande d'accès. La LPRPDE permet de retirer son consentement et de demander une rectification ; au Québec, la Loi 25 donne aussi le droit à l'effacement et à la désindexation.
lei-appi-nome = Loi sur la protection des informations personnelles du Japon (個人情報保護法)
lei-appi-nota = La loi exige une réponse sans délai, sans nombre de jours ; l'application retient 14 jours comme repère pour relancer. Les entreprises qui cèdent des listes de personnes (名簿業者) doivent cesser quand la personne le demande (opt-out) et sont enregistrées auprès de la PPC.
lei-argentina-sigla = Loi 25.326
lei-argentina-nome = Ley 25.326 de Protección de los Datos Personales (Argentine)
lei-argentina-nota = 10 jours calendaires pour l'accès (art. 14) et 5 jours ouvrés pour rectifier ou effacer (art. 16). La demande est gratuite.
lei-mexico-nome = Ley Federal de Protección de Datos Personales en Posesión de los Particulares (Mexique)
lei-mexico-nota = L'entreprise a 20 jours pour répondre et 15 de plus pour appliquer ce qu'elle a accepté (droits ARCO : accès, rectification, annulation et opposition).
lei-colombia-sigla = Loi 1581
lei-colombia-nome = Ley 1581 de 2012 de Protección de Datos Personales (Colombie)
lei-colombia-nota = 10 jours ouvrés pour les consultations (accès, art. 14) et 15 jours ouvrés pour les réclamations, comme l'effacement ou la rectification (art. 15).
lei-generica-sigla = Loi locale
lei-generica-nome = La loi sur la protection des données de votre pays
lei-generica-nota = Faute de loi connue de l'application, la lettre demande la suppression en s'appuyant sur la politique de confidentialité du site et sur la loi applicable, et l'application retient 30 jours comme repère.

## Types de demande
tipo-exclusao = Effacer mes données
tipo-acesso = Savoir quelles données ils ont sur moi
tipo-oposicao = Ne plus les vendre ni les utiliser pour la publicité

## Délais ($n est le nombre)
prazo-corridos =
    { $n ->
        [1] 1 jour
       *[other] { $n } jours
    }
prazo-uteis =
    { $n ->
        [1] 1 jour ouvré
       *[other] { $n } jours ouvrés
    }
prazo-meses =
    { $n ->
        [1] 1 mois
       *[other] { $n } mois
    }

## Catégories du catalogue
categoria-busca-pessoas = Recherche de personnes
categoria-corretor = Courtiers en données
categoria-credito = Bureaux de crédit
categoria-telemarketing = Appels et publicité
categoria-buscador = Moteurs de recherche
categoria-registro-publico = Procès et registres publics
categoria-vazamentos = Fuites de données
categoria-conta = Comptes à votre nom

## État d’un site
estado-site-a-conferir = À vérifier
estado-site-encontrado = Mes données y sont
estado-site-nao-encontrado = Rien trouvé
estado-site-pedido-feito = Demande faite
estado-site-removido = Supprimé

## État d’une demande
estado-pedido-rascunho = Brouillon (non envoyé)
estado-pedido-enviado = Envoyée, en attente de réponse
estado-pedido-em-andamento = En cours
estado-pedido-atendido = Satisfaite
estado-pedido-recusado = Refusée

## Rappels
aviso-prazo-vencido = { $empresa } : le délai a expiré le { $data } sans solution. Envoyez une relance ou adressez une plainte à l'autorité.
aviso-vence-logo = { $empresa } : le délai de réponse expire le { $data }.
aviso-reconferir = { $site } : les données ont été retirées il y a { $dias } jours. Ce genre de site les republie souvent ; vérifiez.

## Conseils de la vérification des mots de passe
senha-conselho-limpa = Ce mot de passe n'apparaît pas dans les fuites connues. Cela ne veut pas dire qu'il est solide : utilisez un mot de passe long, différent pour chaque service, et la validation en deux étapes.
senha-conselho-vazou = Ce mot de passe a déjà fuité et figure sur les listes que les escrocs essaient en premier. Changez-le sur tous les services où vous l'utilisez, avec un mot de passe différent pour chacun, et activez la validation en deux étapes.

## Erreurs
erro-nao-e-relatorio = ce n'est pas un rapport : { $caminho }
erro-copia-invalida = le fichier n'est pas une copie de Sorvanta ({ $mensagem })
erro-dados-mudando = un autre programme modifiait le fichier de données ; réessayez

## Rapport de la personne
relatorio-titulo = Demandes de confidentialité · { $nome } · { $data }
relatorio-h1 = Demandes concernant les données personnelles de { $nome }
relatorio-gerado = { $app } · généré le { $data } · { $pais }
relatorio-lei = Loi applicable : { $lei }. Autorité : { $autoridade }.
relatorio-pedidos = Demandes
relatorio-nenhum = Aucune demande enregistrée.
relatorio-col-empresa = Entreprise
relatorio-col-pedido = Demande
relatorio-col-enviado = Envoyée le
relatorio-col-prazo = Délai
relatorio-col-situacao = Statut
relatorio-col-protocolo = Référence et notes
relatorio-vencido = (délai dépassé)
relatorio-sites = Sites vérifiés
relatorio-col-site = Site
relatorio-col-data = Date
relatorio-col-pagina = Page
relatorio-rodape = Rapport établi par la personne elle-même à partir de ses notes dans l'application. Conservez aussi les copies des e-mails envoyés et reçus, qui sont la preuve de la demande.

## Démarrage
inicio-sem-resposta = Sorvanta est déjà ouvert, mais ne répond pas

# Textes des écrans de Sorvanta. Les phrases du moteur (pays, lois, délais, catalogue, rappels) se trouvent dans
# privacidade.ftl et privacidade-catalogo.ftl, que les écrans lisent aussi.

## Barre du haut

tb-privado = Vos données restent sur cet ordinateur
tb-idioma = Langue
tb-tema = Thème clair/sombre
tb-minimizar = Réduire
tb-maximizar = Agrandir
tb-fechar = Fermer

## Menu latéral

nav-secoes = Sections
nav-pessoa = Personne
nav-inicio = Accueil
nav-inicio-sub = Rappels et prochaines étapes
nav-sites = Où sont mes données
nav-sites-sub = Les sites de votre pays, avec la suppression
nav-pedidos = Demandes
nav-pedidos-sub = Lettres envoyées et délais
nav-pedidos-aguardando = { $n ->
    [1] 1 en attente de réponse
   *[other] { $n } en attente de réponse
}
nav-senha = Mot de passe compromis
nav-senha-sub = Vérifiez sans envoyer le mot de passe
nav-pessoas = Personnes
nav-pessoas-sub = Nom, e-mails, téléphones, pays
nav-dicas = Comment se protéger
nav-dicas-sub = Pour que les données ne reviennent pas
rail-versao = version { $versao } · sites vérifiés le { $data }

## Erreurs

err-vazio = Le nom n'a pas été rempli.
err-nao-existe = Nous n'avons pas trouvé cet enregistrement. Il a peut-être été supprimé.
err-disco = Impossible d'enregistrer sur cet ordinateur ({ $mensagem }).
err-rede = Impossible de joindre le service de vérification des mots de passe compromis ({ $mensagem }). Vérifiez votre connexion internet et réessayez.
err-endereco = Par sécurité, l'application n'ouvre que les adresses de son propre catalogue.

## Accueil

ini-titulo = Retirez vos données des endroits où elles ne devraient pas être
ini-lead = Annuaires de personnes, listes de démarchage téléphonique, fichiers clients revendus et résultats de Google. L'application vous montre où chercher dans votre pays, prépare la demande selon la loi applicable ({ $lei }) et vous rappelle de relancer quand le délai est dépassé.
ini-lei = celle de votre pays
ini-mandar-cobranca = Envoyer une relance
ini-conferir = Vérifier
ini-stat-com-dados = sites avec vos données
ini-stat-aguardando = demandes en attente
ini-stat-removidos = supprimés
ini-stat-sem-nada = vérifiés sans résultat
ini-passo-1 = Cherchez votre nom sur les sites de votre pays
ini-passo-1-sub = L'application prépare la recherche sur chaque site. Notez où vos données apparaissent.
ini-passo-2 = Demandez la suppression
ini-passo-2-sub = Par le formulaire officiel du site ou avec la lettre prête selon la loi de votre pays.
ini-passo-3 = Suivez le délai
ini-passo-3-sub = L'application vous prévient quand l'entreprise dépasse le délai et prépare la relance.
ini-passo-4 = Vérifiez vos mots de passe
ini-passo-4-sub = Un mot de passe compromis ouvre les autres portes. La vérification n'envoie pas le mot de passe.
ini-procurar = Chercher mes données
ini-escrever = Écrire à une entreprise

## Où sont mes données

sites-eyebrow = Où sont mes données · { $pais }
sites-titulo = { $n ->
    [1] 1 endroit à vérifier
   *[other] { $n } endroits à vérifier
}
sites-carregando = Chargement des sites…
sites-lead = Cliquez sur « Chercher mon nom » pour ouvrir la recherche toute prête dans le navigateur. Si vos données apparaissent, notez-le et demandez la suppression par la voie officielle. L'application ne remplit jamais de formulaire et n'envoie rien toute seule.
sites-todos = Tous
sites-pendentes = À faire
sites-procurar-nome = Chercher mon nom
sites-procurar = Chercher « { $nome } »
sites-abrir-site = Ouvrir le site
sites-pagina-remocao = Page de suppression
sites-escrever = Rédiger la demande
sites-registrar = Enregistrer la demande
sites-situacao = État
sites-pagina-label = Adresse de la page avec vos données (figure dans la lettre)
sites-reaparece = Ce site a tendance à republier : l'application vous rappelle de vérifier { $dias } jours après la suppression.
sites-outra-empresa = Écrire à une autre entreprise

## Lettre de demande

carta-tipo-exclusao = Effacer mes données
carta-tipo-acesso = Savoir ce qu'ils ont sur moi
carta-tipo-oposicao = Arrêter de vendre mes données et de m'envoyer de la publicité
lingua-pt = Portugais
lingua-en = Anglais
lingua-es = Espagnol
carta-dialogo = Demande
carta-titulo-site = Demande à { $site }
carta-titulo = Demande à une entreprise
carta-sub = Relisez, envoyez-la depuis votre messagerie ou collez-la dans le formulaire du site, puis enregistrez-la ici pour que l'application suive le délai.
carta-fechar = Fermer
carta-o-que = Ce que vous voulez
carta-empresa = Entreprise ou site
carta-empresa-ph = Nom de l'entreprise
carta-para = E-mail de l'entreprise pour la protection des données
carta-para-dica = Il figure dans la politique de confidentialité du site (« DPO », « délégué à la protection des données » ou « privacy »).
carta-para-ph = confidentialite@boutique-exemple.fr
carta-lei = Loi
carta-lingua = Langue de la lettre
carta-lingua-dica = La lettre est rédigée en portugais, en anglais ou en espagnol, les langues que les entreprises acceptent généralement.
carta-incluir = Ce que contient la lettre pour retrouver votre dossier
carta-incluir-dica = N'indiquez que le nécessaire. La lettre précise que ces données servent uniquement à la demande.
carta-paginas = Pages avec vos données
carta-prazo = Délai de réponse : { $prazo }. Sans réponse : { $autoridade }.
carta-assunto = Objet
carta-texto = Texte (modifiable)
carta-copiado = Texte copié. Collez-le dans l'e-mail ou dans le formulaire du site.
carta-nao-copiou = Impossible de copier ; sélectionnez le texte et utilisez Ctrl+C.
carta-copiar = Copier
carta-abrir-email = Ouvrir dans ma messagerie
carta-preencha-email = Indiquez l'e-mail de l'entreprise
carta-rascunho = Enregistrer le brouillon
carta-ja-enviei = Je l'ai envoyée : suivre le délai

## Relance

cob-dialogo = Relance
cob-titulo = Relance à { $empresa }
cob-sub = La relance laisse 5 jours à l'entreprise. Sans réponse, adressez une plainte à l'autorité avec la copie de la demande et de la relance.
cob-texto = Texte
cob-reclamacao = Plainte : { $autoridade }.
cob-abrir-autoridade = Ouvrir le site de l'autorité
cob-copiado = Texte copié.
cob-nao-copiou = Impossible de copier.
cob-ja-enviei = J'ai envoyé la relance

## Demandes

ped-estado-rascunho = Brouillon
ped-estado-enviado = En attente de réponse
ped-estado-em-andamento = En cours
ped-estado-atendido = Satisfaite
ped-estado-recusado = Refusée
ped-prazo-vencido = Délai dépassé
ped-eyebrow = Demandes · { $lei }
ped-titulo = Vos demandes et leurs délais
ped-titulo-vazio = Aucune demande pour l'instant
ped-lead = Enregistrez chaque demande le jour où vous l'envoyez. L'application calcule le délai selon la loi, vous prévient quand il est dépassé et prépare la relance.
ped-enviado-em = envoyée le { $data }
ped-nao-enviado = non envoyée
ped-vencido = délai dépassé
ped-vence-em = échéance le { $data }
ped-protocolo = Référence
ped-enviado-label = Envoyée le
ped-notas = Notes (réponse de l'entreprise, demande de justificatif…)
ped-cobrar = Envoyer une relance
ped-cobrar-ultima = Envoyer une relance (dernière le { $data })
ped-reclamar = Adresser une plainte à l'autorité
ped-apagar = Supprimer
ped-relatorio-salvo = Rapport enregistré dans { $caminho }. Joignez-le à la plainte, avec les copies des e-mails.
ped-abrir = Ouvrir
ped-novo = Nouvelle demande
ped-salvar-relatorio = Enregistrer le rapport
ped-nome-relatorio = Demandes de confidentialité - { $nome }.html

## Mot de passe compromis

senha-eyebrow = Mot de passe compromis
senha-titulo = Ce mot de passe est-il déjà apparu dans une fuite de données ?
senha-lead = L'application calcule une empreinte du mot de passe ici, sur l'ordinateur, et n'envoie que les 5 premiers caractères de cette empreinte au service Pwned Passwords. Le mot de passe ne quitte jamais l'ordinateur et n'est pas conservé.
senha-label = Mot de passe
senha-esconder = Masquer
senha-mostrar = Afficher
senha-conferir = Vérifier
senha-vazou = { $vezes ->
    [1] Compromis : vu 1 fois
   *[other] Compromis : vu { $vezes } fois
}
senha-limpa = N'apparaît dans aucune fuite connue
senha-rodape = Pour savoir dans quelles fuites votre e-mail est apparu, utilisez Have I Been Pwned ou Mozilla Monitor, qui figurent dans « Où sont mes données ». Données des mots de passe : Pwned Passwords, de Troy Hunt (https://haveibeenpwned.com/Passwords).

## Personnes

pes-nova = Nouvelle personne
pes-comecar = Pour commencer
pes-dados = Informations sur la personne
pes-titulo-outra = Qui d'autre voulez-vous protéger ?
pes-titulo-primeira = À qui appartiennent les données que vous voulez retirer d'internet ?
pes-lead = L'application utilise ces informations pour préparer les recherches et les lettres. Elles restent sur cet ordinateur ; la lettre ne contient que ce que vous cochez.
pes-nome = Nom complet
pes-outros = Autres noms (facultatif)
pes-outros-dica = Nom de jeune fille, surnom, sans le deuxième prénom : les sites utilisent des variantes.
pes-emails = E-mails
pes-telefones = Téléphones
pes-um-por-linha = un par ligne
pes-enderecos = Ville ou adresse
pes-enderecos-dica = Pour vérifier qu'il s'agit des bons profils. Dans la lettre, préférez la ville seule.
pes-pais = Pays de résidence (détermine la loi et les sites)
pes-salvar-ver = Enregistrer et voir les sites
pes-salvar = Enregistrer
pes-salvo = Enregistré.
pes-apagar = Supprimer cette personne et tout ce qui la concerne
pes-outra = Protéger une autre personne
pes-salvar-copia = Enregistrer une copie
pes-copia-salva = Copie enregistrée dans { $caminho }.
pes-trazer-copia = Importer une copie d'un autre ordinateur
pes-copia-trazida = Copie importée.
pes-apagar-titulo = Supprimer { $nome } ?
pes-apagar-texto = La personne, les sites notés et les demandes sont supprimés. Les e-mails déjà envoyés ne sont pas concernés.
pes-importar-titulo = Remplacer les données de cet ordinateur ?
pes-importar-texto = Les données de cet ordinateur seront remplacées par celles de la copie. Si vous le souhaitez, enregistrez d'abord une copie.
pes-cancelar = Annuler
pes-apagar-botao = Supprimer
pes-escolher-copia = Choisir la copie

## Comment se protéger

dicas-titulo = Pour que vos données ne reviennent pas
dicas-lead = Supprimer, c'est la moitié du travail. L'autre moitié, c'est diffuser moins de données à partir de maintenant.
dica-1-titulo = Donnez moins d'informations lors des inscriptions
dica-1-texto = Boutiques, jeux-concours et applications demandent par habitude numéro d'identité, téléphone et adresse. Ne remplissez que l'obligatoire et refusez « j'accepte de recevoir les offres des partenaires ».
dica-2-titulo = Un e-mail pour les inscriptions
dica-2-texto = Utilisez un e-mail réservé aux boutiques et aux promotions. Quand il commence à recevoir des arnaques, vous savez d'où elles viennent et votre adresse principale reste à l'abri.
dica-3-titulo = Un mot de passe différent partout
dica-3-texto = Les fuites arrivent. Avec des mots de passe différents et la validation en deux étapes, le mot de passe compromis d'un site n'ouvre pas les autres.
dica-4-titulo = Un profil public moins détaillé
dica-4-texto = Date de naissance, ville, école et noms des proches sur les réseaux aident les escrocs et les annuaires de personnes. Réservez-les à vos amis.
dica-5-titulo = Demandez d'où viennent vos données
dica-5-texto = Quand une entreprise inconnue vous appelle, demandez-lui d'où elle tient votre numéro et demandez l'effacement en vertu de la loi. Elle est tenue de répondre.
dica-6-titulo = Vérifiez de temps en temps
dica-6-texto = Les annuaires de personnes republient les données. L'application vous rappelle de vérifier { $dias } jours après chaque suppression.

## Fenêtres de fichier

arq-relatorio-titulo = Enregistrer le rapport sous
arq-relatorio-filtro = Page web (HTML)
arq-copia-titulo = Enregistrer la copie de vos données
arq-copia-filtro = Copie Sorvanta
arq-copia-nome = sorvanta-copie.json
arq-importar-titulo = Choisissez la copie Sorvanta

# Textos dos ecrãs do Sorvanta. As frases do motor (países, leis, prazos, catálogo, avisos) estão em
# privacidade.ftl e privacidade-catalogo.ftl, que os ecrãs também leem.

## Barra de cima

tb-privado = Os seus dados ficam neste computador
tb-idioma = Idioma
tb-tema = Tema claro/escuro
tb-minimizar = Minimizar
tb-maximizar = Maximizar
tb-fechar = Fechar

## Menu lateral

nav-secoes = Secções
nav-pessoa = Pessoa
nav-inicio = Início
nav-inicio-sub = Lembretes e próximos passos
nav-sites = Onde estão os meus dados
nav-sites-sub = Sites do seu país, com a remoção
nav-pedidos = Pedidos
nav-pedidos-sub = Cartas enviadas e prazos
nav-pedidos-aguardando = { $n ->
    [1] 1 a aguardar resposta
   *[other] { $n } a aguardar resposta
}
nav-senha = Palavra-passe exposta
nav-senha-sub = Verifique sem enviar a palavra-passe
nav-pessoas = Pessoas
nav-pessoas-sub = Nome, e-mails, telefones, país
nav-dicas = Como se proteger
nav-dicas-sub = Para os dados não voltarem
rail-versao = versão { $versao } · sites verificados em { $data }

## Erros

err-vazio = Falta preencher o nome.
err-nao-existe = Não encontrámos esse registo. Pode ter sido eliminado.
err-disco = Não foi possível guardar neste computador ({ $mensagem }).
err-rede = Não foi possível contactar o serviço de verificação de palavras-passe expostas ({ $mensagem }). Verifique a ligação à internet e tente novamente.
err-endereco = Por segurança, a aplicação só abre os endereços do próprio catálogo.

## Início

ini-titulo = Tire os seus dados de onde não deviam estar
ini-lead = Sites de pesquisa de pessoas, listas de telemarketing, bases de dados vendidas e resultados do Google. A aplicação mostra onde procurar no seu país, prepara o pedido segundo a lei aplicável ({ $lei }) e lembra-o de insistir quando o prazo termina.
ini-lei = a do seu país
ini-mandar-cobranca = Enviar carta de insistência
ini-conferir = Verificar
ini-stat-com-dados = sites com os seus dados
ini-stat-aguardando = pedidos a aguardar
ini-stat-removidos = removidos
ini-stat-sem-nada = verificados sem nada
ini-passo-1 = Procure o seu nome nos sites do seu país
ini-passo-1-sub = A aplicação prepara a pesquisa em cada site. Marque onde os seus dados aparecem.
ini-passo-2 = Peça a remoção
ini-passo-2-sub = Pelo formulário oficial do site ou com a carta pronta ao abrigo da lei do seu país.
ini-passo-3 = Acompanhe o prazo
ini-passo-3-sub = A aplicação avisa quando a empresa ultrapassar o prazo e prepara a carta de insistência.
ini-passo-4 = Verifique as suas palavras-passe
ini-passo-4-sub = Uma palavra-passe exposta abre as outras portas. A verificação não envia a palavra-passe.
ini-procurar = Procurar os meus dados
ini-escrever = Escrever a uma empresa

## Onde estão os meus dados

sites-eyebrow = Onde estão os meus dados · { $pais }
sites-titulo = { $n ->
    [1] 1 local a verificar
   *[other] { $n } locais a verificar
}
sites-carregando = A carregar os sites…
sites-lead = Clique em "Procurar o meu nome" para abrir a pesquisa pronta no navegador. Se os seus dados aparecerem, marque e peça a remoção pela via oficial. A aplicação nunca preenche formulários nem envia nada sozinha.
sites-todos = Todos
sites-pendentes = Pendentes
sites-procurar-nome = Procurar o meu nome
sites-procurar = Procurar "{ $nome }"
sites-abrir-site = Abrir o site
sites-pagina-remocao = Página de remoção
sites-escrever = Escrever o pedido
sites-registrar = Registar o pedido
sites-situacao = Situação
sites-pagina-label = Endereço da página com os seus dados (vai na carta)
sites-reaparece = Este site costuma publicar de novo: a aplicação lembra-o de verificar { $dias } dias depois da remoção.
sites-outra-empresa = Escrever a outra empresa

## Carta de pedido

carta-tipo-exclusao = Apagar os meus dados
carta-tipo-acesso = Saber o que têm sobre mim
carta-tipo-oposicao = Deixar de vender e de enviar publicidade
lingua-pt = Português
lingua-en = Inglês
lingua-es = Espanhol
carta-dialogo = Pedido
carta-titulo-site = Pedido a { $site }
carta-titulo = Pedido a uma empresa
carta-sub = Reveja, envie pelo seu e-mail ou cole no formulário do site, e registe aqui para a aplicação acompanhar o prazo.
carta-fechar = Fechar
carta-o-que = O que pretende
carta-empresa = Empresa ou site
carta-empresa-ph = Nome da empresa
carta-para = E-mail de privacidade da empresa
carta-para-dica = Está na política de privacidade do site ("encarregado", "EPD", "DPO" ou "privacy").
carta-para-ph = privacidade@lojaexemplo.pt
carta-lei = Lei
carta-lingua = Língua da carta
carta-lingua-dica = A carta sai em português, inglês ou espanhol, as línguas que as empresas costumam aceitar.
carta-incluir = O que vai na carta para encontrarem o seu registo
carta-incluir-dica = Inclua só o necessário. A carta diz que estes dados servem apenas para o pedido.
carta-paginas = Páginas com os seus dados
carta-prazo = Prazo de resposta: { $prazo }. Se não responderem: { $autoridade }.
carta-assunto = Assunto
carta-texto = Texto (pode editar)
carta-copiado = Texto copiado. Cole no e-mail ou no formulário do site.
carta-nao-copiou = Não foi possível copiar; selecione o texto e use Ctrl+C.
carta-copiar = Copiar
carta-abrir-email = Abrir no meu e-mail
carta-preencha-email = Preencha o e-mail da empresa
carta-rascunho = Guardar rascunho
carta-ja-enviei = Já enviei: acompanhar o prazo

## Carta de insistência

cob-dialogo = Carta de insistência
cob-titulo = Carta de insistência a { $empresa }
cob-sub = A carta de insistência dá 5 dias à empresa. Sem resposta, apresente queixa à autoridade com a cópia do pedido e da carta de insistência.
cob-texto = Texto
cob-reclamacao = Queixa: { $autoridade }.
cob-abrir-autoridade = Abrir o site da autoridade
cob-copiado = Texto copiado.
cob-nao-copiou = Não foi possível copiar.
cob-ja-enviei = Já enviei a carta de insistência

## Pedidos

ped-estado-rascunho = Rascunho
ped-estado-enviado = A aguardar resposta
ped-estado-em-andamento = Em curso
ped-estado-atendido = Atendido
ped-estado-recusado = Recusado
ped-prazo-vencido = Prazo ultrapassado
ped-eyebrow = Pedidos · { $lei }
ped-titulo = Os seus pedidos e os prazos
ped-titulo-vazio = Ainda não há pedidos
ped-lead = Registe cada pedido no dia em que o enviar. A aplicação calcula o prazo pela lei, avisa quando termina e prepara a carta de insistência.
ped-enviado-em = enviado a { $data }
ped-nao-enviado = não enviado
ped-vencido = prazo ultrapassado
ped-vence-em = termina a { $data }
ped-protocolo = Referência
ped-enviado-label = Data de envio
ped-notas = Notas (resposta da empresa, pedido de documentos…)
ped-cobrar = Enviar carta de insistência
ped-cobrar-ultima = Enviar carta de insistência (última a { $data })
ped-reclamar = Apresentar queixa à autoridade
ped-apagar = Eliminar
ped-relatorio-salvo = Relatório guardado em { $caminho }. Anexe-o à queixa, juntamente com as cópias dos e-mails.
ped-abrir = Abrir
ped-novo = Novo pedido
ped-salvar-relatorio = Guardar relatório
ped-nome-relatorio = Pedidos de privacidade - { $nome }.html

## Palavra-passe exposta

senha-eyebrow = Palavra-passe exposta
senha-titulo = Esta palavra-passe já apareceu em alguma fuga de dados?
senha-lead = A aplicação calcula um resumo da palavra-passe aqui no computador e envia só os 5 primeiros caracteres desse resumo ao serviço Pwned Passwords. A palavra-passe nunca sai do computador e não fica guardada.
senha-label = Palavra-passe
senha-esconder = Ocultar
senha-mostrar = Mostrar
senha-conferir = Verificar
senha-vazou = { $vezes ->
    [1] Exposta: apareceu 1 vez
   *[other] Exposta: apareceu { $vezes } vezes
}
senha-limpa = Não aparece nas fugas de dados conhecidas
senha-rodape = Para ver em que fugas de dados o seu e-mail apareceu, use o Have I Been Pwned ou o Mozilla Monitor, que estão em "Onde estão os meus dados". Dados de palavras-passe: Pwned Passwords, de Troy Hunt (https://haveibeenpwned.com/Passwords).

## Pessoas

pes-nova = Nova pessoa
pes-comecar = Para começar
pes-dados = Dados da pessoa
pes-titulo-outra = Quem mais quer proteger?
pes-titulo-primeira = De quem são os dados que quer tirar da internet?
pes-lead = A aplicação usa estes dados para preparar as pesquisas e as cartas. Ficam só neste computador; a carta leva só o que marcar.
pes-nome = Nome completo
pes-outros = Outros nomes (opcional)
pes-outros-dica = Nome de solteira, alcunha, sem o nome do meio: os sites usam variações.
pes-emails = E-mails
pes-telefones = Telefones
pes-um-por-linha = um por linha
pes-enderecos = Localidade ou morada
pes-enderecos-dica = Para confirmar os perfis certos. Na carta, prefira só a localidade.
pes-pais = Onde vive (decide a lei e os sites)
pes-salvar-ver = Guardar e ver os sites
pes-salvar = Guardar
pes-salvo = Guardado.
pes-apagar = Eliminar esta pessoa e tudo o que lhe diz respeito
pes-outra = Proteger outra pessoa
pes-salvar-copia = Guardar cópia
pes-copia-salva = Cópia guardada em { $caminho }.
pes-trazer-copia = Importar uma cópia de outro computador
pes-copia-trazida = Cópia importada.
pes-apagar-titulo = Eliminar { $nome }?
pes-apagar-texto = A pessoa, os sites anotados e os pedidos são eliminados. Os e-mails que já enviou não são afetados.
pes-importar-titulo = Substituir os dados deste computador?
pes-importar-texto = Os dados deste computador serão substituídos pelos da cópia. Se quiser, guarde uma cópia antes.
pes-cancelar = Cancelar
pes-apagar-botao = Eliminar
pes-escolher-copia = Escolher a cópia

## Como se proteger

dicas-titulo = Para os seus dados não voltarem
dicas-lead = Remover é metade do trabalho. A outra metade é espalhar menos dados daqui para a frente.
dica-1-titulo = Dê menos dados nos registos
dica-1-texto = Lojas, sorteios e aplicações pedem NIF, telefone e morada por hábito. Preencha só o obrigatório e recuse o "aceito receber ofertas de parceiros".
dica-2-titulo = Um e-mail para registos
dica-2-texto = Use um e-mail só para lojas e promoções. Quando começar a receber burlas, sabe de onde vieram e não expõe o principal.
dica-3-titulo = Palavra-passe diferente em cada site
dica-3-texto = As fugas de dados acontecem. Com palavras-passe diferentes e verificação em dois passos, a palavra-passe exposta de um site não abre os outros.
dica-4-titulo = Perfil público com menos detalhes
dica-4-texto = Data de nascimento, localidade, escola e nome dos familiares nas redes ajudam burlões e sites de pesquisa de pessoas. Deixe visível só para amigos.
dica-5-titulo = Pergunte de onde tiraram os seus dados
dica-5-texto = Quando uma empresa desconhecida ligar, pergunte de onde tirou o seu número e peça o apagamento ao abrigo da lei. É obrigada a responder.
dica-6-titulo = Verifique de vez em quando
dica-6-texto = Os sites de pesquisa de pessoas voltam a publicar os dados. A aplicação lembra-o de verificar { $dias } dias depois de cada remoção.

## Janelas de ficheiro

arq-relatorio-titulo = Guardar o relatório como
arq-relatorio-filtro = Página (HTML)
arq-copia-titulo = Guardar a cópia dos seus dados
arq-copia-filtro = Cópia do Sorvanta
arq-copia-nome = sorvanta-copia.json
arq-importar-titulo = Escolha a cópia do Sorvanta

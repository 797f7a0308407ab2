# Textos das telas do Sorvanta. As frases do motor (países, leis, prazos, catálogo, avisos) ficam em
# privacidade.ftl e privacidade-catalogo.ftl, que as telas também leem.

## Barra de cima

tb-privado = Seus dados ficam neste computador
tb-idioma = Idioma
tb-tema = Tema claro/escuro
tb-minimizar = Minimizar
tb-maximizar = Maximizar
tb-fechar = Fechar

## Menu lateral

nav-secoes = Seções
nav-pessoa = Pessoa
nav-inicio = Início
nav-inicio-sub = Lembretes e próximos passos
nav-sites = Onde estão meus dados
nav-sites-sub = Sites do seu país, com a remoção
nav-pedidos = Pedidos
nav-pedidos-sub = Cartas enviadas e prazos
nav-pedidos-aguardando = { $n ->
    [1] 1 aguardando resposta
   *[other] { $n } aguardando resposta
}
nav-senha = Senha vazada
nav-senha-sub = Confira sem mandar a senha
nav-pessoas = Pessoas
nav-pessoas-sub = Nome, e-mails, telefones, país
nav-dicas = Como se proteger
nav-dicas-sub = Para os dados não voltarem
rail-versao = versão { $versao } · sites conferidos em { $data }

## Erros

err-vazio = Faltou preencher o nome.
err-nao-existe = Não encontramos esse registro. Ele pode ter sido apagado.
err-disco = Não foi possível guardar neste computador ({ $mensagem }).
err-rede = Não foi possível falar com o serviço de senhas vazadas ({ $mensagem }). Confira a internet e tente de novo.
err-endereco = Por segurança, o app só abre os endereços do próprio catálogo.

## Início

ini-titulo = Tire seus dados de onde eles não deveriam estar
ini-lead = Sites de busca de pessoas, listas de telemarketing, cadastros vendidos e resultados do Google. O app mostra onde procurar no seu país, prepara o pedido pela { $lei } e lembra de cobrar quando o prazo passa.
ini-lei = lei
ini-mandar-cobranca = Mandar cobrança
ini-conferir = Conferir
ini-stat-com-dados = sites com seus dados
ini-stat-aguardando = pedidos aguardando
ini-stat-removidos = removidos
ini-stat-sem-nada = conferidos sem nada
ini-passo-1 = Procure seu nome nos sites do seu país
ini-passo-1-sub = O app monta a busca pronta em cada site. Marque onde seus dados aparecem.
ini-passo-2 = Peça a remoção
ini-passo-2-sub = Pelo formulário oficial do site ou com a carta pronta pela lei do seu país.
ini-passo-3 = Acompanhe o prazo
ini-passo-3-sub = O app avisa quando a empresa passar do prazo e prepara a cobrança.
ini-passo-4 = Confira suas senhas
ini-passo-4-sub = Uma senha vazada abre as outras portas. A conferência não manda a senha.
ini-procurar = Procurar meus dados
ini-escrever = Escrever para uma empresa

## Onde estão meus dados

sites-eyebrow = Onde estão meus dados · { $pais }
sites-titulo = { $n ->
    [1] 1 lugar para conferir
   *[other] { $n } lugares para conferir
}
sites-carregando = Carregando os sites…
sites-lead = Clique em "Procurar meu nome" para abrir a busca pronta no navegador. Se os seus dados aparecerem, marque e peça a remoção pelo caminho oficial. O app nunca preenche formulários nem envia nada sozinho.
sites-todos = Todos
sites-pendentes = Pendentes
sites-procurar-nome = Procurar meu nome
sites-procurar = Procurar "{ $nome }"
sites-abrir-site = Abrir o site
sites-pagina-remocao = Página de remoção
sites-escrever = Escrever o pedido
sites-registrar = Registrar o pedido
sites-situacao = Situação
sites-pagina-label = Endereço da página com os seus dados (vai na carta)
sites-reaparece = Este site costuma publicar de novo: o app lembra de conferir { $dias } dias depois da remoção.
sites-outra-empresa = Escrever para outra empresa

## Carta de pedido

carta-tipo-exclusao = Apagar meus dados
carta-tipo-acesso = Saber o que têm sobre mim
carta-tipo-oposicao = Parar de vender e de mandar propaganda
lingua-pt = Português
lingua-en = Inglês
lingua-es = Espanhol
carta-dialogo = Pedido
carta-titulo-site = Pedido para { $site }
carta-titulo = Pedido para uma empresa
carta-sub = Revise, envie pelo seu e-mail ou cole no formulário do site, e registre aqui para o app acompanhar o prazo.
carta-fechar = Fechar
carta-o-que = O que você quer
carta-empresa = Empresa ou site
carta-empresa-ph = Nome da empresa
carta-para = E-mail de privacidade da empresa
carta-para-dica = Fica na política de privacidade do site ("encarregado", "DPO" ou "privacy").
carta-para-ph = privacidade@lojaexemplo.com.br
carta-lei = Lei
carta-lingua = Língua da carta
carta-lingua-dica = A carta sai em português, inglês ou espanhol, as línguas que as empresas costumam aceitar.
carta-incluir = O que vai na carta para acharem seu cadastro
carta-incluir-dica = Inclua só o necessário. A carta diz que esses dados servem apenas para o pedido.
carta-paginas = Páginas com os seus dados
carta-prazo = Prazo de resposta: { $prazo }. Se não responderem: { $autoridade }.
carta-assunto = Assunto
carta-texto = Texto (dá para editar)
carta-copiado = Texto copiado. Cole no e-mail ou no formulário do site.
carta-nao-copiou = Não foi possível copiar; selecione o texto e use Ctrl+C.
carta-copiar = Copiar
carta-abrir-email = Abrir no meu e-mail
carta-preencha-email = Preencha o e-mail da empresa
carta-rascunho = Guardar rascunho
carta-ja-enviei = Já enviei: acompanhar o prazo

## Cobrança

cob-dialogo = Cobrança
cob-titulo = Cobrança para { $empresa }
cob-sub = Dá 5 dias para a empresa. Sem resposta, reclame na autoridade com a cópia do pedido e da cobrança.
cob-texto = Texto
cob-reclamacao = Reclamação: { $autoridade }.
cob-abrir-autoridade = Abrir o site da autoridade
cob-copiado = Texto copiado.
cob-nao-copiou = Não foi possível copiar.
cob-ja-enviei = Já enviei a cobrança

## Pedidos

ped-estado-rascunho = Rascunho
ped-estado-enviado = Aguardando resposta
ped-estado-em-andamento = Em andamento
ped-estado-atendido = Atendido
ped-estado-recusado = Recusado
ped-prazo-vencido = Prazo vencido
ped-eyebrow = Pedidos · { $lei }
ped-titulo = Seus pedidos e os prazos
ped-titulo-vazio = Nenhum pedido ainda
ped-lead = Registre cada pedido no dia em que enviar. O app calcula o prazo pela lei, avisa quando ele passa e prepara a cobrança.
ped-enviado-em = enviado em { $data }
ped-nao-enviado = não enviado
ped-vencido = prazo vencido
ped-vence-em = vence em { $data }
ped-protocolo = Protocolo
ped-enviado-label = Enviado em
ped-notas = Anotações (resposta da empresa, pedido de documento…)
ped-cobrar = Mandar cobrança
ped-cobrar-ultima = Mandar cobrança (última em { $data })
ped-reclamar = Reclamar na autoridade
ped-apagar = Apagar
ped-relatorio-salvo = Relatório salvo em { $caminho }. Anexe à reclamação, junto com as cópias dos e-mails.
ped-abrir = Abrir
ped-novo = Novo pedido
ped-salvar-relatorio = Salvar relatório
ped-nome-relatorio = Pedidos de privacidade - { $nome }.html

## Senha vazada

senha-eyebrow = Senha vazada
senha-titulo = Esta senha já apareceu em algum vazamento?
senha-lead = O app calcula um resumo da senha aqui no computador e manda só os 5 primeiros caracteres desse resumo ao serviço Pwned Passwords. A senha nunca sai do computador e não fica guardada.
senha-label = Senha
senha-esconder = Esconder
senha-mostrar = Mostrar
senha-conferir = Conferir
senha-vazou = { $vezes ->
    [1] Já vazou: apareceu 1 vez
   *[other] Já vazou: apareceu { $vezes } vezes
}
senha-limpa = Não aparece nos vazamentos conhecidos
senha-rodape = Para ver em quais vazamentos o seu e-mail apareceu, use o Have I Been Pwned ou o Mozilla Monitor, que estão em "Onde estão meus dados". Dados de senhas: Pwned Passwords, de Troy Hunt (https://haveibeenpwned.com/Passwords).

## Pessoas

pes-nova = Nova pessoa
pes-comecar = Para começar
pes-dados = Dados da pessoa
pes-titulo-outra = Quem mais você quer proteger?
pes-titulo-primeira = De quem são os dados que você quer tirar da internet?
pes-lead = O app usa estes dados para montar as buscas e as cartas. Eles ficam só neste computador; a carta leva só o que você marcar.
pes-nome = Nome completo
pes-outros = Outros nomes (opcional)
pes-outros-dica = Nome de solteira, apelido, sem o nome do meio: os sites usam variações.
pes-emails = E-mails
pes-telefones = Telefones
pes-um-por-linha = um por linha
pes-enderecos = Cidade ou endereço
pes-enderecos-dica = Para conferir os perfis certos. Na carta, prefira só a cidade.
pes-pais = Onde mora (decide a lei e os sites)
pes-salvar-ver = Salvar e ver os sites
pes-salvar = Salvar
pes-salvo = Salvo.
pes-apagar = Apagar esta pessoa e tudo dela
pes-outra = Proteger outra pessoa
pes-salvar-copia = Salvar cópia
pes-copia-salva = Cópia salva em { $caminho }.
pes-trazer-copia = Trazer cópia de outro computador
pes-copia-trazida = Cópia trazida.
pes-apagar-titulo = Apagar { $nome }?
pes-apagar-texto = Saem a pessoa, os sites anotados e os pedidos. Os e-mails que você já enviou não são afetados.
pes-importar-titulo = Trocar os dados deste computador?
pes-importar-texto = Os dados deste computador serão substituídos pelos da cópia. Se quiser, salve uma cópia antes.
pes-cancelar = Cancelar
pes-apagar-botao = Apagar
pes-escolher-copia = Escolher a cópia

## Como se proteger

dicas-titulo = Para os seus dados não voltarem
dicas-lead = Remover é metade do trabalho. A outra metade é espalhar menos dados daqui para a frente.
dica-1-titulo = Dê menos dados no cadastro
dica-1-texto = Loja, sorteio e aplicativo pedem CPF, telefone e endereço por hábito. Só preencha o obrigatório e recuse o "aceito receber ofertas de parceiros".
dica-2-titulo = Um e-mail para cadastros
dica-2-texto = Use um e-mail só para lojas e promoções. Quando ele começar a receber golpe, você sabe de onde veio e não expõe o principal.
dica-3-titulo = Senha diferente em cada lugar
dica-3-texto = Vazamento acontece. Com senhas diferentes e verificação em duas etapas, a senha vazada de um site não abre os outros.
dica-4-titulo = Perfil público com menos detalhes
dica-4-texto = Data de nascimento, cidade, escola e nome dos parentes nas redes ajudam golpistas e sites de busca de pessoas. Deixe só para amigos.
dica-5-titulo = Pergunte de onde tiraram seus dados
dica-5-texto = Quando uma empresa desconhecida ligar, pergunte de onde ela tirou o seu número e peça a exclusão pela lei. Ela é obrigada a responder.
dica-6-titulo = Confira de tempos em tempos
dica-6-texto = Sites de busca de pessoas republicam dados novos. O app lembra de conferir { $dias } dias depois de cada remoção.

## Janelas de arquivo

arq-relatorio-titulo = Salvar o relatório como
arq-relatorio-filtro = Página (HTML)
arq-copia-titulo = Salvar a cópia dos seus dados
arq-copia-filtro = Cópia do Sorvanta
arq-copia-nome = sorvanta-copia.json
arq-importar-titulo = Escolha a cópia do Sorvanta

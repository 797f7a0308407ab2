# Sorvanta: textos do núcleo em português europeu.
# Todos os idiomas têm os mesmos ids, pela mesma ordem, com as mesmas variáveis.
# Só mensagens: sem termos, atributos nem funções; os números chegam só como argumentos.

## Países
pais-br = Brasil
pais-pt = Portugal
pais-es = Espanha
pais-fr = França
pais-de = Alemanha
pais-it = Itália
pais-ue = Outro país da União Europeia
pais-uk = Reino Unido
pais-us-ca = Estados Unidos (Califórnia)
pais-us = Estados Unidos (outros estados)
pais-ca = Canadá
pais-jp = Japão
pais-ar = Argentina
pais-mx = México
pais-co = Colômbia
pais-outro = Outro país

## Autoridades de proteção de dados
autoridade-br = ANPD, a Autoridade Nacional de Proteção de Dados do Brasil (e, contra empresas, o consumidor.gov.br)
autoridade-pt = CNPD, a Comissão Nacional de Proteção de Dados
autoridade-es = AEPD, a Agencia Española de Protección de Datos
autoridade-fr = CNIL, a Commission nationale de l'informatique et des libertés
autoridade-de = a autoridade de proteção de dados do seu estado federado (ou o BfDI, a autoridade federal)
autoridade-it = Garante per la protezione dei dati personali
autoridade-ue = a autoridade de proteção de dados do seu país (lista no site do Comité Europeu para a Proteção de Dados)
autoridade-uk = ICO, o Information Commissioner's Office
autoridade-us-ca = CPPA, a California Privacy Protection Agency
autoridade-us = o procurador-geral (Attorney General) do seu estado
autoridade-ca = OPC, o Office of the Privacy Commissioner of Canada (no Quebeque, a Commission d'accès à l'information)
autoridade-jp = PPC, a Comissão de Proteção de Informações Pessoais (個人情報保護委員会)
autoridade-ar = AAIP, a Agencia de Acceso a la Información Pública
autoridade-mx = a Secretaría Anticorrupción y Buen Gobierno (que assumiu as funções do antigo INAI)
autoridade-co = SIC, a Superintendencia de Industria y Comercio
autoridade-outro = a autoridade de proteção de dados ou de defesa do consumidor do seu país

## Leis: nome completo, nota e sigla
lei-lgpd-nome = Lei Geral de Proteção de Dados do Brasil (Lei n.º 13.709/2018)
lei-lgpd-nota = A LGPD fixa 15 dias para a resposta completa a um pedido de acesso (art. 19, II). Para apagar ou deixar de usar os dados, exige resposta imediata ou a explicação do motivo (art. 18, § 4.º); a aplicação usa os mesmos 15 dias para o lembrar de insistir. O pedido é gratuito (art. 18, § 5.º). Os dados que a empresa é obrigada por lei a conservar podem ficar, mas ela tem de dizer quais.
lei-gdpr-nome = Regulamento Geral sobre a Proteção de Dados da União Europeia (RGPD)
lei-gdpr-nota = A empresa tem 1 mês para responder (art. 12.º, n.º 3), prorrogável por mais 2 meses em casos complexos, com aviso dentro do primeiro mês. O pedido é gratuito. No marketing direto, a oposição (art. 21.º, n.º 3) não pode ser recusada.
lei-uk-gdpr-nome = UK GDPR e Data Protection Act 2018 (Reino Unido)
lei-uk-gdpr-nota = As mesmas regras do RGPD: 1 mês para responder, prorrogável por mais 2 em casos complexos. O pedido é gratuito.
lei-ccpa-nome = California Consumer Privacy Act, alterada pela CPRA
lei-ccpa-nota = 45 dias para apagar ou informar, prorrogáveis uma vez por mais 45 com aviso; o pedido para não vender nem partilhar tem de ser atendido em até 15 dias úteis. Os corretores de dados registados também respondem através da plataforma DROP do governo da Califórnia, que envia um único pedido a todos.
lei-eua-sigla = Leis estaduais dos EUA
lei-eua-nome = Leis de privacidade dos estados norte-americanos e políticas de remoção dos próprios sites
lei-eua-nota = Fora da Califórnia, vários estados (como a Virgínia, o Colorado, o Connecticut e o Texas) dão o direito de apagar os dados e de impedir a sua venda, com 45 dias para responder. Mesmo onde não há lei, os sites de pesquisa de pessoas costumam ter um formulário de remoção aberto a qualquer pessoa.
lei-pipeda-nome = Personal Information Protection and Electronic Documents Act (Canadá)
lei-pipeda-nota = 30 dias para responder a um pedido de acesso. A PIPEDA permite retirar o consentimento e pedir a retificação; no Quebeque, a Lei 25 também dá o direito de apagar e de desindexar.
lei-appi-nome = Lei de Proteção de Informações Pessoais do Japão (個人情報保護法)
lei-appi-nota = A lei exige resposta sem demora, sem número de dias; a aplicação usa 14 dias como referência para insistir. As empresas que cedem listas de pessoas (名簿業者) são obrigadas a parar quando a pessoa o pede (opt-out) e estão registadas na PPC.
lei-argentina-sigla = Lei 25.326
lei-argentina-nome = Ley 25.326 de Protección de los Datos Personales (Argentina)
lei-argentina-nota = 10 dias seguidos para o acesso (art. 14) e 5 dias úteis para retificar ou apagar (art. 16). O pedido é gratuito.
lei-mexico-nome = Ley Federal de Protección de Datos Personales en Posesión de los Particulares (México)
lei-mexico-nota = A empresa tem 20 dias para responder e mais 15 para cumprir o que aceitou (direitos ARCO: acesso, retificação, cancelamento e oposição).
lei-colombia-sigla = Lei 1581
lei-colombia-nome = Ley 1581 de 2012 de Protección de Datos Personales (Colômbia)
lei-colombia-nota = 10 dias úteis para consultas (acesso, art. 14) e 15 dias úteis para reclamações, como apagar ou retificar (art. 15).
lei-generica-sigla = Lei local
lei-generica-nome = A lei de proteção de dados do seu país
lei-generica-nota = Sem uma lei conhecida pela aplicação, a carta pede a remoção com base na política de privacidade do site e na lei aplicável, e a aplicação usa 30 dias como referência.

## Tipos de pedido
tipo-exclusao = Apagar os meus dados
tipo-acesso = Saber que dados têm sobre mim
tipo-oposicao = Deixar de vender ou de usar para publicidade

## Prazos ($n é a quantidade)
prazo-corridos =
    { $n ->
        [1] 1 dia
       *[other] { $n } dias
    }
prazo-uteis =
    { $n ->
        [1] 1 dia útil
       *[other] { $n } dias úteis
    }
prazo-meses =
    { $n ->
        [1] 1 mês
       *[other] { $n } meses
    }

## Categorias do catálogo
categoria-busca-pessoas = Pesquisa de pessoas
categoria-corretor = Corretores de dados
categoria-credito = Agências de informação de crédito
categoria-telemarketing = Chamadas e publicidade
categoria-buscador = Motores de pesquisa
categoria-registro-publico = Processos e registos públicos
categoria-vazamentos = Fugas de dados
categoria-conta = Contas em seu nome

## Situação de um site
estado-site-a-conferir = Por verificar
estado-site-encontrado = Os meus dados estão lá
estado-site-nao-encontrado = Não encontrei
estado-site-pedido-feito = Pedido feito
estado-site-removido = Removido

## Situação de um pedido
estado-pedido-rascunho = Rascunho (não enviado)
estado-pedido-enviado = Enviado, a aguardar resposta
estado-pedido-em-andamento = Em curso
estado-pedido-atendido = Atendido
estado-pedido-recusado = Recusado

## Lembretes
aviso-prazo-vencido = { $empresa }: o prazo terminou a { $data } sem solução. Envie uma carta de insistência ou apresente queixa à autoridade.
aviso-vence-logo = { $empresa }: o prazo de resposta termina a { $data }.
aviso-reconferir = { $site }: os dados saíram há { $dias } dias. Sites assim costumam voltar a publicá-los; verifique.

## Conselhos da verificação da palavra-passe
senha-conselho-limpa = Esta palavra-passe não aparece nas fugas de dados conhecidas. Isso não quer dizer que seja forte: use uma palavra-passe longa, diferente em cada serviço, e a verificação em dois passos.
senha-conselho-vazou = Esta palavra-passe já foi exposta numa fuga de dados e está nas listas que os burlões experimentam primeiro. Mude-a em todos os serviços em que a usa, para uma palavra-passe diferente em cada um, e ative a verificação em dois passos.

## Erros
erro-nao-e-relatorio = não é um relatório: { $caminho }
erro-copia-invalida = o ficheiro não é uma cópia do Sorvanta ({ $mensagem })
erro-dados-mudando = outro programa estava a alterar o ficheiro de dados; tente novamente

## Relatório da pessoa
relatorio-titulo = Pedidos de privacidade · { $nome } · { $data }
relatorio-h1 = Pedidos sobre os dados pessoais de { $nome }
relatorio-gerado = { $app } · gerado a { $data } · { $pais }
relatorio-lei = Lei aplicável: { $lei }. Autoridade: { $autoridade }.
relatorio-pedidos = Pedidos
relatorio-nenhum = Nenhum pedido registado.
relatorio-col-empresa = Empresa
relatorio-col-pedido = Pedido
relatorio-col-enviado = Data de envio
relatorio-col-prazo = Prazo
relatorio-col-situacao = Situação
relatorio-col-protocolo = Referência e notas
relatorio-vencido = (prazo ultrapassado)
relatorio-sites = Sites verificados
relatorio-col-site = Site
relatorio-col-data = Data
relatorio-col-pagina = Página
relatorio-rodape = Relatório gerado pela própria pessoa a partir das suas anotações na aplicação. Guarde também as cópias dos e-mails enviados e recebidos, que são a prova do pedido.

## Início
inicio-sem-resposta = O Sorvanta já está aberto, mas não está a responder

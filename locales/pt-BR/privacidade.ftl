# Sorvanta: textos do núcleo em português do Brasil, o idioma de reserva.
# Todos os idiomas têm os mesmos ids, na mesma ordem, com as mesmas variáveis.
# Só mensagens: sem termos, atributos ou funções; números chegam só como argumentos.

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
autoridade-br = ANPD, a Autoridade Nacional de Proteção de Dados (e, contra empresas, o consumidor.gov.br)
autoridade-pt = CNPD, a Comissão Nacional de Proteção de Dados
autoridade-es = AEPD, a Agencia Española de Protección de Datos
autoridade-fr = CNIL, a Commission nationale de l'informatique et des libertés
autoridade-de = a autoridade de proteção de dados do seu estado (ou o BfDI, a autoridade federal)
autoridade-it = Garante per la protezione dei dati personali
autoridade-ue = a autoridade de proteção de dados do seu país (lista no site do Comitê Europeu de Proteção de Dados)
autoridade-uk = ICO, o Information Commissioner's Office
autoridade-us-ca = CPPA, a California Privacy Protection Agency
autoridade-us = a procuradoria-geral (Attorney General) do seu estado
autoridade-ca = OPC, o Office of the Privacy Commissioner of Canada (no Quebec, a Commission d'accès à l'information)
autoridade-jp = PPC, a Comissão de Proteção de Informações Pessoais (個人情報保護委員会)
autoridade-ar = AAIP, a Agencia de Acceso a la Información Pública
autoridade-mx = a Secretaría Anticorrupción y Buen Gobierno (que assumiu as funções do antigo INAI)
autoridade-co = SIC, a Superintendencia de Industria y Comercio
autoridade-outro = a autoridade de proteção de dados ou de defesa do consumidor do seu país

## Leis: nome completo, nota e sigla
lei-lgpd-nome = Lei Geral de Proteção de Dados (Lei nº 13.709/2018)
lei-lgpd-nota = A LGPD fixa 15 dias para a resposta completa a um pedido de acesso (art. 19, II). Para apagar ou parar de usar, pede resposta imediata ou a explicação do motivo (art. 18, § 4º); o app usa os mesmos 15 dias para lembrar você de cobrar. Pedir é grátis (art. 18, § 5º). Dados que a empresa é obrigada a guardar por lei podem ficar, mas ela tem de dizer quais.
lei-gdpr-nome = Regulamento Geral sobre a Proteção de Dados da União Europeia (RGPD/GDPR)
lei-gdpr-nota = A empresa tem 1 mês para responder (art. 12.3), prorrogável por mais 2 meses em casos complexos, com aviso dentro do primeiro mês. O pedido é grátis. Para propaganda direta, a oposição (art. 21.3) não admite recusa.
lei-uk-gdpr-nome = UK GDPR e Data Protection Act 2018 (Reino Unido)
lei-uk-gdpr-nota = Mesmas regras do GDPR: 1 mês para responder, prorrogável por mais 2 em casos complexos. O pedido é grátis.
lei-ccpa-nome = California Consumer Privacy Act, alterada pela CPRA
lei-ccpa-nota = 45 dias para apagar ou informar, prorrogáveis uma vez por mais 45 com aviso; o pedido para não vender ou compartilhar deve ser atendido em até 15 dias úteis. Corretores de dados registrados também atendem pela plataforma DROP do governo da Califórnia, que manda um único pedido para todos.
lei-eua-sigla = Leis estaduais dos EUA
lei-eua-nome = Leis de privacidade dos estados americanos e políticas de remoção dos próprios sites
lei-eua-nota = Fora da Califórnia, vários estados (como Virgínia, Colorado, Connecticut e Texas) dão o direito de apagar e de não ter os dados vendidos, com 45 dias para responder. Mesmo onde não há lei, os sites de busca de pessoas costumam ter um formulário de remoção para qualquer pessoa.
lei-pipeda-nome = Personal Information Protection and Electronic Documents Act (Canadá)
lei-pipeda-nota = 30 dias para responder a um pedido de acesso. A PIPEDA permite retirar o consentimento e pedir a correção; no Quebec, a Lei 25 também dá o direito de apagar e de desindexar.
lei-appi-nome = Lei de Proteção de Informações Pessoais do Japão (個人情報保護法)
lei-appi-nota = A lei pede resposta sem demora, sem número de dias; o app usa 14 dias como referência para cobrar. Empresas que repassam listas de pessoas (名簿業者) são obrigadas a parar quando a pessoa pede (opt-out) e estão registradas na PPC.
lei-argentina-sigla = Lei 25.326
lei-argentina-nome = Ley 25.326 de Protección de los Datos Personales (Argentina)
lei-argentina-nota = 10 dias corridos para o acesso (art. 14) e 5 dias úteis para corrigir ou apagar (art. 16). O pedido é grátis.
lei-mexico-nome = Ley Federal de Protección de Datos Personales en Posesión de los Particulares (México)
lei-mexico-nota = A empresa tem 20 dias para responder e mais 15 para cumprir o que aceitou (direitos ARCO: acesso, retificação, cancelamento e oposição).
lei-colombia-sigla = Lei 1.581
lei-colombia-nome = Ley 1581 de 2012 de Protección de Datos Personales (Colômbia)
lei-colombia-nota = 10 dias úteis para consultas (acesso, art. 14) e 15 dias úteis para reclamações, como apagar ou corrigir (art. 15).
lei-generica-sigla = Lei local
lei-generica-nome = A lei de proteção de dados do seu país
lei-generica-nota = Sem uma lei conhecida pelo app, a carta pede a remoção com base na política de privacidade do site e na lei aplicável, e o app usa 30 dias como referência.

## Tipos de pedido
tipo-exclusao = Apagar meus dados
tipo-acesso = Saber quais dados têm sobre mim
tipo-oposicao = Parar de vender ou usar para propaganda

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
categoria-busca-pessoas = Busca de pessoas
categoria-corretor = Venda de cadastros
categoria-credito = Birôs de crédito
categoria-telemarketing = Ligações e propaganda
categoria-buscador = Buscadores
categoria-registro-publico = Processos e cadastros públicos
categoria-vazamentos = Vazamentos
categoria-conta = Contas no seu nome

## Situação de um site
estado-site-a-conferir = A conferir
estado-site-encontrado = Meus dados estão lá
estado-site-nao-encontrado = Não encontrei
estado-site-pedido-feito = Pedido feito
estado-site-removido = Removido

## Situação de um pedido
estado-pedido-rascunho = Rascunho (não enviado)
estado-pedido-enviado = Enviado, aguardando resposta
estado-pedido-em-andamento = Em andamento
estado-pedido-atendido = Atendido
estado-pedido-recusado = Recusado

## Lembretes
aviso-prazo-vencido = { $empresa }: o prazo terminou em { $data } sem solução. Mande a cobrança ou reclame na autoridade.
aviso-vence-logo = { $empresa }: o prazo de resposta termina em { $data }.
aviso-reconferir = { $site }: faz { $dias } dias que os dados saíram. Sites assim costumam publicar de novo; confira.

## Conselhos da verificação de senha
senha-conselho-limpa = Esta senha não aparece nos vazamentos conhecidos. Isso não quer dizer que ela é forte: use uma senha longa, diferente em cada serviço, e a verificação em duas etapas.
senha-conselho-vazou = Esta senha já vazou e está nas listas que os golpistas testam primeiro. Troque-a em todos os serviços em que você a usa, por uma senha diferente em cada um, e ative a verificação em duas etapas.

## Erros
erro-nao-e-relatorio = não é um relatório: { $caminho }
erro-copia-invalida = o arquivo não é uma cópia do Sorvanta ({ $mensagem })
erro-dados-mudando = outro programa estava alterando o arquivo de dados; tente de novo

## Relatório da pessoa
relatorio-titulo = Pedidos de privacidade · { $nome } · { $data }
relatorio-h1 = Pedidos sobre os dados pessoais de { $nome }
relatorio-gerado = { $app } · gerado em { $data } · { $pais }
relatorio-lei = Lei aplicada: { $lei }. Autoridade: { $autoridade }.
relatorio-pedidos = Pedidos
relatorio-nenhum = Nenhum pedido registrado.
relatorio-col-empresa = Empresa
relatorio-col-pedido = Pedido
relatorio-col-enviado = Enviado em
relatorio-col-prazo = Prazo
relatorio-col-situacao = Situação
relatorio-col-protocolo = Protocolo e notas
relatorio-vencido = (vencido)
relatorio-sites = Sites conferidos
relatorio-col-site = Site
relatorio-col-data = Data
relatorio-col-pagina = Página
relatorio-rodape = Relatório gerado pela própria pessoa a partir das anotações dela no app. Guarde também as cópias dos e-mails enviados e recebidos, que são a prova do pedido.

## Início
inicio-sem-resposta = O Sorvanta já está aberto, mas não está respondendo

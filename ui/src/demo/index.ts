// The demonstration mode: when the page runs in an ordinary browser there is no
// native side, so every command is answered from a small sample state kept in
// memory. The replies have the native side's shape, with simpler rules.
import { formatarDia, frase, temFrase } from "../idioma";
import type {
  Aviso, Carta, Dados, DadosDoPais, Identificacao, Marca, Painel, Pedido, Pessoa,
  PedidoDeCarta, Prazo, RespostaSenha, SiteDaPessoa, Sobre,
} from "../tipos";

export const SITE = "https://sorvanta.app";

const MS_POR_DIA = 86_400_000;

export function hoje(): number {
  return Math.floor(Date.now() / MS_POR_DIA);
}

export function esperar(ms: number): Promise<void> {
  return new Promise((resolver) => setTimeout(resolver, ms));
}

const comHifen = (codigo: string) => codigo.replace("_", "-");

interface LinhaDePais {
  pais: string;
  idioma: string;
  lei: string;
  sigla: string;
  autoridade_url: string;
  prazos: [string, Prazo][];
}

export const PAISES_DE_EXEMPLO: LinhaDePais[] = [
  {
    pais: "br", idioma: "pt", lei: "lgpd", sigla: "LGPD",
    autoridade_url: "https://www.gov.br/anpd/pt-br/canais_atendimento/cidadao-titular-de-dados",
    prazos: [
      ["exclusao", { tipo: "corridos", dias: 15 }],
      ["acesso", { tipo: "corridos", dias: 15 }],
      ["oposicao", { tipo: "corridos", dias: 15 }],
    ],
  },
  {
    pais: "us_ca", idioma: "en", lei: "ccpa", sigla: "CCPA/CPRA",
    autoridade_url: "https://cppa.ca.gov/webapplications/complaint",
    prazos: [
      ["exclusao", { tipo: "corridos", dias: 45 }],
      ["acesso", { tipo: "corridos", dias: 45 }],
      ["oposicao", { tipo: "uteis", dias: 15 }],
    ],
  },
  {
    pais: "pt", idioma: "pt", lei: "gdpr", sigla: "GDPR",
    autoridade_url: "https://www.cnpd.pt/",
    prazos: [
      ["exclusao", { tipo: "meses", dias: 1 }],
      ["acesso", { tipo: "meses", dias: 1 }],
      ["oposicao", { tipo: "meses", dias: 1 }],
    ],
  },
];

interface SiteDeExemplo {
  id: string;
  nome: string;
  dominio: string;
  paises: string[];
  categoria: string;
  busca: string | null;
  remocao: string;
  pedido: string;
  idioma: string | null;
  reaparece: boolean;
  passos: number;
}

const BUSCA_GOOGLE = "https://www.google.com/search?q=%22{q}%22";

export const CATALOGO_DE_EXEMPLO: SiteDeExemplo[] = [
  {
    id: "google-resultados-sobre-voce", nome: "Google", dominio: "google.com", paises: ["*"],
    categoria: "buscador", busca: BUSCA_GOOGLE,
    remocao: "https://myactivity.google.com/results-about-you", pedido: "portal",
    idioma: null, reaparece: true, passos: 3,
  },
  {
    id: "registrato", nome: "Registrato", dominio: "bcb.gov.br", paises: ["br"],
    categoria: "conta", busca: null,
    remocao: "https://www.bcb.gov.br/cidadaniafinanceira/registrato", pedido: "nenhum",
    idioma: null, reaparece: false, passos: 3,
  },
  {
    id: "nao-me-perturbe", nome: "Não Me Perturbe", dominio: "naomeperturbe.com.br", paises: ["br"],
    categoria: "telemarketing", busca: null,
    remocao: "https://www.naomeperturbe.com.br/", pedido: "portal",
    idioma: null, reaparece: false, passos: 3,
  },
  {
    id: "serasa-cadastro-positivo", nome: "Serasa", dominio: "serasa.com.br", paises: ["br"],
    categoria: "credito", busca: null,
    remocao: "https://www.serasa.com.br/cadastro-positivo/", pedido: "portal",
    idioma: null, reaparece: false, passos: 3,
  },
  {
    id: "escavador", nome: "Escavador", dominio: "escavador.com", paises: ["br"],
    categoria: "registro_publico", busca: `${BUSCA_GOOGLE}+site%3Aescavador.com`,
    remocao: "https://www.escavador.com/", pedido: "carta",
    idioma: null, reaparece: true, passos: 3,
  },
  {
    id: "casa-dos-dados", nome: "Casa dos Dados", dominio: "casadosdados.com.br", paises: ["br"],
    categoria: "corretor", busca: `${BUSCA_GOOGLE}+site%3Acasadosdados.com.br`,
    remocao: "https://casadosdados.com.br/", pedido: "carta",
    idioma: null, reaparece: true, passos: 2,
  },
  {
    id: "have-i-been-pwned", nome: "Have I Been Pwned", dominio: "haveibeenpwned.com", paises: ["*"],
    categoria: "vazamentos", busca: null,
    remocao: "https://haveibeenpwned.com/", pedido: "nenhum",
    idioma: null, reaparece: false, passos: 3,
  },
];

const NOME_DE_EXEMPLO = "Ana Beatriz Souza";
const PASTA_DE_EXEMPLO = "C:\\Users\\ana\\Documents\\";

export interface EstadoDeExemplo {
  dados: Dados;
  contador: number;
}

export function criarEstadoDeExemplo(): EstadoDeExemplo {
  const dia = hoje();
  return {
    contador: 1,
    dados: {
      pessoas: [
        {
          id: "p1",
          nome: NOME_DE_EXEMPLO,
          outros_nomes: ["Ana B. Souza"],
          emails: ["ana.souza@exemplo.com.br"],
          telefones: ["(11) 98765-4321"],
          enderecos: ["São Paulo, SP"],
          pais: "br",
        },
      ],
      pedidos: [
        {
          id: "x1",
          pessoa: "p1",
          site: "escavador",
          empresa: "Escavador",
          para: "privacidade@escavador.com",
          lei: "lgpd",
          pais: "br",
          tipo: "exclusao",
          idioma: "pt",
          criado: dia - 20,
          enviado: dia - 20,
          estado: "enviado",
          protocolo: "",
          notas: "",
          cobrado: null,
          encerrado: null,
        },
      ],
      marcas: [
        {
          pessoa: "p1",
          site: "escavador",
          estado: "pedido_feito",
          quando: dia - 20,
          pagina: "https://www.escavador.com/sobre/000000000/ana-beatriz-souza",
          nota: "",
        },
        { pessoa: "p1", site: "nao-me-perturbe", estado: "removido", quando: dia - 10, pagina: "", nota: "" },
      ],
    },
  };
}

export let estadoDeExemplo: EstadoDeExemplo = criarEstadoDeExemplo();

/** Puts the sample state back as it is when the page loads. */
export function reiniciarExemplo(): void {
  estadoDeExemplo = criarEstadoDeExemplo();
}

export function textoDoPrazo(prazo: Prazo): string {
  return frase(`prazo-${prazo.tipo}`, { n: prazo.dias });
}

export function paisesDeExemplo(): DadosDoPais[] {
  return PAISES_DE_EXEMPLO.map((linha) => {
    const lei = comHifen(linha.lei);
    const idSigla = `lei-${lei}-sigla`;
    return {
      pais: linha.pais,
      nome: frase(`pais-${comHifen(linha.pais)}`),
      lei: {
        lei: linha.lei,
        sigla: temFrase(idSigla) ? frase(idSigla) : linha.sigla,
        nome: frase(`lei-${lei}-nome`),
        nota: frase(`lei-${lei}-nota`),
      },
      idioma: linha.idioma,
      autoridade: frase(`autoridade-${comHifen(linha.pais)}`),
      autoridade_url: linha.autoridade_url,
      prazos: linha.prazos.map(([tipo, prazo]): [string, Prazo, string] => [tipo, prazo, textoDoPrazo(prazo)]),
    };
  });
}

export function siteTraduzido(s: SiteDeExemplo): Omit<SiteDaPessoa, "buscas"> {
  const idNome = `site-${s.id}-nome`;
  const como: string[] = [];
  for (let n = 1; n <= s.passos; n++) como.push(frase(`site-${s.id}-como-${n}`));
  return {
    id: s.id,
    nome: temFrase(idNome) ? frase(idNome) : s.nome,
    dominio: s.dominio,
    paises: [...s.paises],
    categoria: s.categoria,
    mostra: frase(`site-${s.id}-mostra`),
    busca: s.busca,
    remocao: s.remocao,
    como,
    pedido: s.pedido,
    idioma: s.idioma,
    reaparece: s.reaparece,
    categoria_nome: frase(`categoria-${comHifen(s.categoria)}`),
  };
}

export function linkDeBusca(modelo: string | null, nome: string): string | null {
  if (!modelo || nome.trim() === "") return null;
  const cheio = nome.trim().replace(/\s+/gu, " ");
  const palavras = cheio
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "")
    .split(" ")
    .map((p) => p.replace(/[^A-Za-z0-9']/g, ""))
    .filter((p) => p !== "");
  const valores: [string, string][] = [
    ["{q}", cheio],
    ["{Hifen}", palavras.map((p) => p.charAt(0).toUpperCase() + p.slice(1).toLowerCase()).join("-")],
    ["{hifen}", palavras.map((p) => p.toLowerCase()).join("-")],
    ["{sublinhado}", palavras.map((p) => p.toLowerCase()).join("_")],
  ];
  let link = modelo;
  for (const [marcador, valor] of valores) {
    const codificado = encodeURIComponent(valor);
    link = link.replace(marcador, () => codificado);
  }
  return link;
}

export function buscasDoSite(busca: string | null, pessoa: Pessoa): [string, string][] {
  const pares: [string, string][] = [];
  for (const nome of [pessoa.nome, ...pessoa.outros_nomes]) {
    const link = linkDeBusca(busca, nome);
    if (link !== null) pares.push([nome, link]);
  }
  return pares;
}

/** The deadline day of a sent request, or null when it was not sent. */
export function prazoDoPedido(p: Pedido): number | null {
  if (p.enviado === null) return null;
  const linha = PAISES_DE_EXEMPLO.find((l) => l.pais === p.pais) ?? PAISES_DE_EXEMPLO[0];
  const prazo = linha.prazos.find(([tipo]) => tipo === p.tipo)?.[1] ?? { tipo: "corridos", dias: 15 };
  switch (prazo.tipo) {
    case "meses":
      return p.enviado + 30 * prazo.dias;
    case "uteis":
      // Whole-number arithmetic: 15 * 1.4 in floating point rounds up to 22.
      return p.enviado + Math.ceil((prazo.dias * 14) / 10);
    default:
      return p.enviado + prazo.dias;
  }
}

export function avisosDeExemplo(dados: Dados): Aviso[] {
  const dia = hoje();
  const avisos: Aviso[] = [];
  for (const p of dados.pedidos) {
    if (p.estado !== "enviado" && p.estado !== "em_andamento") continue;
    const prazo = prazoDoPedido(p);
    if (prazo === null) continue;
    let tipo: Aviso["tipo"];
    if (prazo < dia) tipo = "prazo_vencido";
    else if (prazo <= dia + 3) tipo = "vence_logo";
    else continue;
    avisos.push({
      tipo,
      pessoa: p.pessoa,
      pedido: p.id,
      site: p.site,
      dia: prazo,
      texto: frase(tipo === "prazo_vencido" ? "aviso-prazo-vencido" : "aviso-vence-logo", {
        empresa: p.empresa,
        data: formatarDia(prazo),
      }),
    });
  }
  return avisos;
}

export function dataPtBr(dia: number): string {
  return new Intl.DateTimeFormat("pt-BR", { timeZone: "UTC" }).format(new Date(dia * MS_POR_DIA));
}

const ASSUNTOS: Record<string, string> = {
  exclusao: "Pedido de eliminação de dados pessoais",
  acesso: "Pedido de acesso aos meus dados pessoais",
};
const PEDIDOS: Record<string, string> = {
  exclusao:
    "1. a eliminação de todos os meus dados pessoais tratados por vocês, inclusive perfis, páginas e resultados de busca com meu nome, telefone, e-mail ou endereço;",
  acesso: "1. a confirmação de que vocês tratam dados pessoais meus e a cópia completa desses dados;",
};

export function cartaDeExemplo(
  tipo: string,
  empresa: string,
  identificacao: Identificacao,
  idioma: string,
): Carta {
  const nome = identificacao.nome.trim();
  const dia = hoje();
  const quem = empresa.trim();
  const identificacoes = [
    ...identificacao.emails.filter((e) => e.trim() !== "").map((e) => `- E-mail: ${e.trim()}`),
    ...identificacao.telefones.filter((t) => t.trim() !== "").map((t) => `- Telefone: ${t.trim()}`),
  ];
  const linhas = [
    ...(quem ? [`À empresa ${quem},`, "A/C encarregado de proteção de dados"] : ["Prezados,"]),
    "",
    `Meu nome é ${nome}. Com base na Lei Geral de Proteção de Dados (Lei nº 13.709/2018, LGPD), art. 18, incisos IV, VI e VII, solicito:`,
    "",
    PEDIDOS[tipo] ?? "1. que deixem de vender, compartilhar e usar meus dados pessoais para propaganda;",
    "",
    "Para localizar meu cadastro:",
    `- Nome: ${nome}`,
    identificacoes.join("\n"),
    "",
    "Estes dados servem apenas para atender a este pedido e não autorizam nenhum outro uso.",
    "",
    `Peço a confirmação do recebimento e a resposta em até 15 dias (${dataPtBr(dia + 15)}). Sem resposta, vou registrar reclamação na ANPD.`,
    "",
    "Atenciosamente,",
    nome,
    dataPtBr(dia),
  ];
  return {
    assunto: `${ASSUNTOS[tipo] ?? "Oposição ao uso dos meus dados para propaganda e venda"} (LGPD): ${nome}`,
    corpo: `${linhas.join("\n")}\n`,
    idioma,
  };
}

export function cobrancaDeExemplo(p: Pedido): Carta {
  const enviado = dataPtBr(p.enviado ?? p.criado);
  const linhas = [
    `À empresa ${p.empresa},`,
    "A/C encarregado de proteção de dados",
    "",
    `Em ${enviado}, enviei a vocês um pedido sobre os meus dados pessoais, com base na Lei Geral de Proteção de Dados (Lei nº 13.709/2018, LGPD). O prazo de resposta terminou e não recebi resposta completa.`,
    "",
    "Peço que atendam ao pedido em até 5 dias. Depois disso, vou registrar reclamação na ANPD, com a cópia do pedido e desta cobrança.",
    "",
    "Atenciosamente,",
    NOME_DE_EXEMPLO,
    dataPtBr(hoje()),
  ];
  return {
    assunto: `Cobrança: pedido de dados pessoais sem resposta desde ${enviado}`,
    corpo: `${linhas.join("\n")}\n`,
    idioma: "pt",
  };
}

function registrarMarca(marca: Marca): void {
  const { dados } = estadoDeExemplo;
  dados.marcas = dados.marcas.filter((m) => !(m.pessoa === marca.pessoa && m.site === marca.site));
  dados.marcas.push(marca);
}

const PREFIXOS_VAZADOS = ["123", "senha", "password", "qwerty", "abc"];

function codificar(texto: string): string {
  return encodeURIComponent(texto).replace("%40", "@");
}

/** The imitation of every command, with the shapes of the native side's replies. */
export const demo = {
  async sobre(): Promise<Sobre> {
    return { url: SITE, versao: "0.1.1", catalogo_conferido: "2026-10-29" };
  },
  async painel(): Promise<Painel> {
    const dados = structuredClone(estadoDeExemplo.dados);
    return { dados, avisos: avisosDeExemplo(estadoDeExemplo.dados) };
  },
  async paises(): Promise<DadosDoPais[]> {
    return paisesDeExemplo();
  },
  async sites(pessoaId: string): Promise<SiteDaPessoa[]> {
    const pessoa = estadoDeExemplo.dados.pessoas.find((p) => p.id === pessoaId);
    if (!pessoa) return [];
    return CATALOGO_DE_EXEMPLO.map((s) => ({ ...siteTraduzido(s), buscas: buscasDoSite(s.busca, pessoa) }));
  },
  async salvarPessoa(pessoa: Pessoa): Promise<Pessoa> {
    await esperar(150);
    if (pessoa.nome.trim() === "") throw { erro: "vazio" };
    const copia: Pessoa = structuredClone({ ...pessoa, nome: pessoa.nome.trim() });
    const { dados } = estadoDeExemplo;
    if (copia.id !== "") {
      const i = dados.pessoas.findIndex((p) => p.id === copia.id);
      if (i >= 0) dados.pessoas[i] = structuredClone(copia);
    } else {
      estadoDeExemplo.contador += 1;
      copia.id = `p${estadoDeExemplo.contador}`;
      dados.pessoas.push(structuredClone(copia));
    }
    return copia;
  },
  async apagarPessoa(id: string): Promise<void> {
    const { dados } = estadoDeExemplo;
    dados.pessoas = dados.pessoas.filter((p) => p.id !== id);
    dados.pedidos = dados.pedidos.filter((p) => p.pessoa !== id);
    dados.marcas = dados.marcas.filter((m) => m.pessoa !== id);
  },
  async marcar(marca: Marca): Promise<void> {
    registrarMarca(structuredClone(marca));
  },
  async carta(p: PedidoDeCarta): Promise<Carta> {
    return cartaDeExemplo(p.tipo, p.empresa, p.identificacao, p.idioma);
  },
  async cobranca(id: string): Promise<Carta> {
    const pedido = estadoDeExemplo.dados.pedidos.find((p) => p.id === id);
    if (!pedido) throw { erro: "nao_existe", id };
    return cobrancaDeExemplo(pedido);
  },
  async salvarPedido(pedido: Pedido): Promise<Pedido> {
    await esperar(150);
    if (pedido.empresa.trim() === "") throw { erro: "vazio" };
    const copia: Pedido = structuredClone(pedido);
    const { dados } = estadoDeExemplo;
    if (copia.id !== "") {
      const i = dados.pedidos.findIndex((p) => p.id === copia.id);
      if (i >= 0) dados.pedidos[i] = structuredClone(copia);
    } else {
      estadoDeExemplo.contador += 1;
      copia.id = `x${estadoDeExemplo.contador}`;
      dados.pedidos.push(structuredClone(copia));
    }
    if (copia.site !== null && copia.estado !== "rascunho") {
      const site = copia.site;
      const anterior = dados.marcas.find((m) => m.pessoa === copia.pessoa && m.site === site);
      const estado =
        copia.estado === "atendido" ? "removido" : copia.estado === "recusado" ? "encontrado" : "pedido_feito";
      registrarMarca({
        pessoa: copia.pessoa,
        site,
        estado,
        quando: hoje(),
        pagina: anterior?.pagina ?? "",
        nota: anterior?.nota ?? "",
      });
    }
    return copia;
  },
  async apagarPedido(id: string): Promise<void> {
    const { dados } = estadoDeExemplo;
    dados.pedidos = dados.pedidos.filter((p) => p.id !== id);
  },
  async abrirEmail(para: string, carta: Carta): Promise<void> {
    window.location.href =
      `mailto:${codificar(para)}?subject=${codificar(carta.assunto)}&body=${codificar(carta.corpo)}`;
  },
  async abrirLink(url: string): Promise<void> {
    if (url.startsWith("https://")) window.open(url, "_blank", "noopener");
  },
  async conferirSenha(senha: string): Promise<RespostaSenha> {
    await esperar(600);
    if (senha === "") throw { erro: "vazio" };
    const minuscula = senha.toLowerCase();
    if (senha.length < 8 || PREFIXOS_VAZADOS.some((p) => minuscula.startsWith(p))) {
      return { vezes: 2417896, conselho: frase("senha-conselho-vazou") };
    }
    return { vezes: 0, conselho: frase("senha-conselho-limpa") };
  },
  async salvarRelatorio(_pessoa: string, nome: string): Promise<string | null> {
    return PASTA_DE_EXEMPLO + nome;
  },
  async exportar(): Promise<string | null> {
    return PASTA_DE_EXEMPLO + frase("arq-copia-nome");
  },
  async importar(): Promise<boolean> {
    return true;
  },
};

// The records and replies of the native side, in the shape in which they travel.

export type Dia = number;

export type Pais =
  | "br" | "pt" | "es" | "fr" | "de" | "it" | "ue" | "uk"
  | "us_ca" | "us" | "ca" | "jp" | "ar" | "mx" | "co" | "outro";
export type Lei =
  | "lgpd" | "gdpr" | "uk_gdpr" | "ccpa" | "eua" | "pipeda"
  | "appi" | "argentina" | "mexico" | "colombia" | "generica";
export type TipoPedido = "exclusao" | "acesso" | "oposicao";
export type LinguaCarta = "pt" | "en" | "es";
export type EstadoPedido = "rascunho" | "enviado" | "em_andamento" | "atendido" | "recusado";
export type EstadoSite = "a_conferir" | "encontrado" | "nao_encontrado" | "pedido_feito" | "removido";
export type Categoria =
  | "busca_pessoas" | "corretor" | "credito" | "telemarketing"
  | "buscador" | "registro_publico" | "vazamentos" | "conta";
export type CanalDePedido = "formulario" | "portal" | "carta" | "nenhum";

export interface Pessoa {
  id: string;
  nome: string;
  outros_nomes: string[];
  emails: string[];
  telefones: string[];
  enderecos: string[];
  pais: string;
}

export interface Pedido {
  id: string;
  pessoa: string;
  site: string | null;
  empresa: string;
  para: string;
  lei: string;
  pais: string;
  tipo: string;
  idioma: string;
  criado: Dia;
  enviado: Dia | null;
  estado: string;
  protocolo: string;
  notas: string;
  cobrado: Dia | null;
  encerrado: Dia | null;
}

export interface Marca {
  pessoa: string;
  site: string;
  estado: string;
  quando: Dia;
  pagina: string;
  nota: string;
}

export interface Dados {
  pessoas: Pessoa[];
  pedidos: Pedido[];
  marcas: Marca[];
}

export interface Aviso {
  tipo: "prazo_vencido" | "vence_logo" | "reconferir";
  pessoa: string;
  pedido: string | null;
  site: string | null;
  dia: Dia;
  texto: string;
}

export interface Painel {
  dados: Dados;
  avisos: Aviso[];
}

export interface Sobre {
  url: string;
  versao: string;
  catalogo_conferido: string;
}

export interface Prazo {
  tipo: "corridos" | "uteis" | "meses";
  dias: number;
}

export interface DadosDaLei {
  lei: string;
  sigla: string;
  nome: string;
  nota: string;
}

export interface DadosDoPais {
  pais: string;
  nome: string;
  lei: DadosDaLei;
  idioma: string;
  autoridade: string;
  autoridade_url: string;
  prazos: [string, Prazo, string][];
}

export interface Site {
  id: string;
  nome: string;
  dominio: string;
  paises: string[];
  categoria: string;
  mostra: string;
  busca: string | null;
  remocao: string;
  como: string[];
  pedido: string;
  idioma: string | null;
  reaparece: boolean;
}

export interface SiteDaPessoa extends Site {
  categoria_nome: string;
  buscas: [string, string][];
}

export interface Identificacao {
  nome: string;
  emails: string[];
  telefones: string[];
  enderecos: string[];
  paginas: string[];
  outro: string;
}

export interface PedidoDeCarta {
  lei: string;
  pais: string;
  tipo: string;
  idioma: string;
  empresa: string;
  identificacao: Identificacao;
}

export interface Carta {
  assunto: string;
  corpo: string;
  idioma: string;
}

export interface RespostaSenha {
  vezes: number;
  conselho: string;
}

/** The page's form of a command error. */
export type ErroPagina =
  | { erro: "vazio" }
  | { erro: "nao_existe"; id: string }
  | { erro: "disco"; mensagem: string }
  | { erro: "rede"; mensagem: string }
  | { erro: "endereco_nao_permitido"; url: string }
  | { erro: string; [campo: string]: unknown };

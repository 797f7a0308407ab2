export { Icone } from "./Icone";
export type { PropsDeIcone } from "./Icone";
export { CampoLista } from "./CampoLista";
export type { PropsDeCampoLista } from "./CampoLista";
export { CaixaErro } from "./CaixaErro";
export { ESTILO_GIRANDO } from "./girando";
export { LinhaClicavel } from "./LinhaClicavel";
export type { PropsDeLinhaClicavel } from "./LinhaClicavel";

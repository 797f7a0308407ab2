import { BellRing, KeyRound, ListChecks, Search, ShieldCheck, Users } from "lucide-react";

export type IdSecao = "inicio" | "sites" | "pedidos" | "senha" | "pessoas" | "dicas";

export const SECOES = [
  { id: "inicio", titulo: "nav-inicio", sub: "nav-inicio-sub", icone: BellRing },
  { id: "sites", titulo: "nav-sites", sub: "nav-sites-sub", icone: Search },
  { id: "pedidos", titulo: "nav-pedidos", sub: "nav-pedidos-sub", icone: ListChecks },
  { id: "senha", titulo: "nav-senha", sub: "nav-senha-sub", icone: KeyRound },
  { id: "pessoas", titulo: "nav-pessoas", sub: "nav-pessoas-sub", icone: Users },
  { id: "dicas", titulo: "nav-dicas", sub: "nav-dicas-sub", icone: ShieldCheck },
] as const satisfies readonly { id: IdSecao; titulo: string; sub: string; icone: unknown }[];

import { Fragment, type ReactNode } from "react";
import { FluentBundle, FluentResource, type FluentVariable } from "@fluent/bundle";
import { textosDoIdioma } from "./textos";

export const IDIOMAS = [
  { tag: "pt-BR", nome: "Português (Brasil)" },
  { tag: "pt-PT", nome: "Português (Portugal)" },
  { tag: "en", nome: "English" },
  { tag: "es", nome: "Español" },
  { tag: "fr", nome: "Français" },
  { tag: "de", nome: "Deutsch" },
  { tag: "it", nome: "Italiano" },
  { tag: "ja", nome: "日本語" },
  { tag: "ar", nome: "العربية" },
] as const;

export type Tag = (typeof IDIOMAS)[number]["tag"];

export const IDIOMA_PADRAO: Tag = "pt-BR";

export const LOCALE_INTL: Record<Tag, string> = {
  "pt-BR": "pt-BR",
  "pt-PT": "pt-PT",
  en: "en-US",
  es: "es",
  fr: "fr",
  de: "de",
  it: "it",
  ja: "ja",
  ar: "ar-u-nu-latn",
};

export const ARQUIVOS_FTL: Record<Tag, [string, string, string]> = Object.fromEntries(
  IDIOMAS.map(({ tag }) => [tag, textosDoIdioma(tag)]),
) as Record<Tag, [string, string, string]>;

/** The page's current language, read afresh at every lookup. */
export let idiomaAtivo: Tag = IDIOMA_PADRAO;

export type Argumentos = Record<string, string | number>;

const pacotes = new Map<Tag, FluentBundle>();

export function pacoteDoIdioma(tag: Tag): FluentBundle {
  const pronto = pacotes.get(tag);
  if (pronto) return pronto;
  const pacote = new FluentBundle(LOCALE_INTL[tag], { useIsolating: false });
  for (const texto of ARQUIVOS_FTL[tag]) {
    const erros = pacote.addResource(new FluentResource(texto));
    if (erros.length > 0) console.error(`locales/${tag}`, erros);
  }
  pacotes.set(tag, pacote);
  return pacote;
}

/** The languages whose bundle has been built so far, in build order. */
export function idiomasCarregados(): Tag[] {
  return [...pacotes.keys()];
}

const PORTUGUES_DE_PORTUGAL = new Set(["pt", "ao", "mz", "cv", "gw", "st", "tl"]);
const PRIMARIOS = new Set(["en", "es", "fr", "de", "it", "ja", "ar"]);

export function escolherIdioma(texto: string): Tag {
  const partes = texto.trim().replace("_", "-").toLowerCase().split("-");
  const primario = partes[0];
  const segundo = partes[1] ?? "";
  if (primario === "") return IDIOMA_PADRAO;
  if (primario === "pt") return PORTUGUES_DE_PORTUGAL.has(segundo) ? "pt-PT" : "pt-BR";
  if (PRIMARIOS.has(primario)) return primario as Tag;
  return "en";
}

export function idiomaInicial(): Tag {
  try {
    const guardado = localStorage.getItem("idioma");
    if (guardado) return escolherIdioma(guardado);
  } catch {
    // Storage that cannot be read leaves the choice to the browser.
  }
  const navegador = typeof navigator !== "undefined" ? navigator.language : "";
  return escolherIdioma(navegador || "");
}

export function aplicarIdioma(tag: Tag, guardar: boolean): void {
  idiomaAtivo = tag;
  const raiz = document.documentElement;
  raiz.lang = tag;
  raiz.dir = tag === "ar" ? "rtl" : "ltr";
  if (guardar) {
    try {
      localStorage.setItem("idioma", tag);
    } catch {
      // The choice then holds for this page's life only.
    }
  }
}

export function frase(id: string, args?: Argumentos): string {
  for (const tag of [idiomaAtivo, IDIOMA_PADRAO]) {
    const pacote = pacoteDoIdioma(tag);
    const mensagem = pacote.getMessage(id);
    if (mensagem?.value) return pacote.formatPattern(mensagem.value, args as Record<string, FluentVariable>);
  }
  return id;
}

export function temFrase(id: string): boolean {
  return pacoteDoIdioma(idiomaAtivo).hasMessage(id) || pacoteDoIdioma(IDIOMA_PADRAO).hasMessage(id);
}

/** A message with one user value set apart in its own isolated element, never parsed as markup. */
export function fraseComBdi(id: string, nome: string, valor: string): ReactNode {
  const [antes, depois = ""] = frase(id, { [nome]: "\u0000" }).split("\u0000");
  return (
    <Fragment>
      {antes}
      <bdi>{valor}</bdi>
      {depois}
    </Fragment>
  );
}

const MS_POR_DIA = 86_400_000;

export function formatarDia(dia: number): string {
  return new Intl.DateTimeFormat(LOCALE_INTL[idiomaAtivo], { timeZone: "UTC" }).format(
    new Date(dia * MS_POR_DIA),
  );
}

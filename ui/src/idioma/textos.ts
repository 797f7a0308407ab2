// Every message text travels inside the script: the page's own screen texts and
// the engine's phrase and catalogue files, taken byte for byte from the files the
// native side embeds too. A language whose files are missing simply has fewer texts.

const TELAS = import.meta.glob("../../locales/*/telas.ftl", {
  query: "?raw",
  import: "default",
  eager: true,
}) as Record<string, string>;

const MOTOR = import.meta.glob(
  ["../../../locales/*/privacidade.ftl", "../../../locales/*/privacidade-catalogo.ftl"],
  { query: "?raw", import: "default", eager: true },
) as Record<string, string>;

function texto(tabela: Record<string, string>, sufixo: string): string {
  for (const [caminho, conteudo] of Object.entries(tabela)) {
    if (caminho.endsWith(sufixo)) return conteudo;
  }
  return "";
}

/** The three texts of a language, in bundle order: screens, engine, catalogue. */
export function textosDoIdioma(tag: string): [string, string, string] {
  return [
    texto(TELAS, `/locales/${tag}/telas.ftl`),
    texto(MOTOR, `/locales/${tag}/privacidade.ftl`),
    texto(MOTOR, `/locales/${tag}/privacidade-catalogo.ftl`),
  ];
}

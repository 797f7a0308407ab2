// The texts the window shows, looked up by id in the same message files that the
// page and the engine carry, so the journeys follow any rewording.
import fs from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";

let fonte;
let FluentBundle, FluentResource;
const pacotes = new Map();

export async function prepararTextos(pastaFonte) {
  fonte = pastaFonte;
  const modulo = path.join(fonte, "ui", "node_modules", "@fluent", "bundle", "esm", "index.js");
  ({ FluentBundle, FluentResource } = await import(pathToFileURL(modulo).href));
}

const LOCALE = { "pt-BR": "pt-BR", "pt-PT": "pt-PT", en: "en", es: "es", fr: "fr", de: "de", it: "it", ja: "ja", ar: "ar" };

function pacote(tag) {
  if (!pacotes.has(tag)) {
    const b = new FluentBundle(LOCALE[tag], { useIsolating: false });
    for (const arquivo of [
      path.join(fonte, "ui", "locales", tag, "telas.ftl"),
      path.join(fonte, "locales", tag, "privacidade.ftl"),
      path.join(fonte, "locales", tag, "privacidade-catalogo.ftl"),
    ]) {
      if (fs.existsSync(arquivo)) b.addResource(new FluentResource(fs.readFileSync(arquivo, "utf8")));
    }
    pacotes.set(tag, b);
  }
  return pacotes.get(tag);
}

// Direction marks and isolates that a page may put around a value.
export const semMarcas = (s) => String(s).replace(/[\u2066-\u2069\u200e\u200f\u061c]/g, "");

// The text of `id` in language `tag`; a missing id is a fault of the journey.
export function texto(id, args = {}, tag = "pt-BR") {
  const b = pacote(tag);
  const m = b.getMessage(id);
  if (!m?.value) throw new Error(`no message "${id}" in ${tag}`);
  const erros = [];
  const t = b.formatPattern(m.value, args, erros);
  if (erros.length) throw new Error(`message "${id}" in ${tag}: ${erros[0]}`);
  return t;
}

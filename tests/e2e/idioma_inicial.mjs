// The language of the first start, in the real window: the page and the native side
// start in the language that start-up took from the environment, even when the
// desktop names it only in LANGUAGE and its locale is not installed, and a language
// the person chose on the page outlasts the environment.
//
// The cases run as the `idioma_inicial` group of executar.mjs, each in a home
// folder of its own with the environment it names.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { escolherIdioma } from "./jornadas.mjs";
import { literal } from "./programa.mjs";
import { texto as t } from "./textos.mjs";

// What the page and the native side show in `tag` on a first start: the language of
// the document and of the browser, the person form's title, and the country names
// that `paises` formats, in the command's reply and in the form's country list.
async function esperarIdioma(p, tag) {
  await p.esperar(`return document.documentElement.lang === ${JSON.stringify(tag)}`, {
    o_que: `the page in ${tag}`,
  });
  await p.esperarTexto(t("pes-titulo-primeira", {}, tag));
  const brasil = t("pais-br", {}, tag);
  const r = await p.invocar("paises");
  assert.ok(Array.isArray(r.ok), `paises answers a list: ${JSON.stringify(r.erro)}`);
  assert.equal(r.ok.find((x) => x.pais === "br")?.nome, brasil, `paises names Brazil in ${tag}`);
  assert.equal(r.ok.find((x) => x.pais === "fr")?.nome, t("pais-fr", {}, tag), `paises names France in ${tag}`);
  await p.elemento(`//select[@id="pais"]/option[@value="br"][starts-with(normalize-space(.), ${literal(`${brasil} ·`)})]`);
}

const guardado = (p) => p.s.executar(`return localStorage.getItem("idioma")`);

export const CASOS_DE_IDIOMA = [
  {
    // A desktop that names its language only in LANGUAGE (LANGUAGE=fr), over the
    // plain LANG=C.UTF-8 locale, with no SORVANTA_IDIOMA. This machine has no French
    // locale, so WebKit alone would say English.
    nome: "frances-pelo-language",
    env: { LANGUAGE: "fr", LANG: "C.UTF-8", SORVANTA_IDIOMA: undefined },
    async teste(ctx) {
      const { casa } = ctx;
      const locais = execFileSync("locale", ["-a"], { encoding: "utf8" });
      if (/^fr/m.test(locais)) console.log("note: a French locale is installed here; the case is weaker");
      const p = (ctx.p = await casa.abrir());
      await esperarIdioma(p, "fr");
      assert.equal(await p.s.executar("return navigator.language"), "fr");
      assert.equal(await guardado(p), null, "the first language is not stored");
      await p.tela("frances-primeira-vez");
      await p.fecharJanela();
    },
  },
  {
    // SORVANTA_IDIOMA comes before the desktop's languages; then a choice made on
    // the page is stored and wins over SORVANTA_IDIOMA at the next start.
    nome: "japones-pela-variavel-e-alemao-guardado",
    env: { SORVANTA_IDIOMA: "ja", LANGUAGE: "fr", LANG: "C.UTF-8" },
    async teste(ctx) {
      const { casa } = ctx;
      let p = (ctx.p = await casa.abrir());
      await esperarIdioma(p, "ja");
      await p.tela("japones-primeira-vez");
      await escolherIdioma(p, "de");
      assert.equal(await guardado(p), "de");
      await p.fecharJanela();

      p = ctx.p = await casa.abrir();
      await esperarIdioma(p, "de");
      assert.equal(await guardado(p), "de");
      assert.equal(await p.s.executar(`return document.querySelector(".tb-lang select").value`), "de");
      await p.tela("alemao-guardado");
      await p.fecharJanela();
    },
  },
];

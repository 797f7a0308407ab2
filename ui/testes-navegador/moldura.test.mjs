// The frame in a real browser, in demonstration mode: languages, direction,
// themes and what survives a reload. Screenshots land in ui/.fotos/.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { abrirNavegador, servirPagina, vigiarErros } from "./apoio.mjs";

const FOTOS = fileURLToPath(new URL("../.fotos/", import.meta.url));
mkdirSync(FOTOS, { recursive: true });

const TITULOS = {
  "pt-BR": ["Início", "Onde estão meus dados", "Pedidos", "Senha vazada", "Pessoas", "Como se proteger"],
  en: ["Home", "Where my data is", "Requests", "Leaked password", "People", "How to protect yourself"],
  ar: ["الرئيسية", "أين بياناتي", "الطلبات", "كلمة مرور مسرّبة", "الأشخاص", "كيف تحمي نفسك"],
};

describe("frame in demonstration mode", () => {
  let servidor;
  let navegador;
  before(async () => {
    servidor = await servirPagina();
    navegador = await abrirNavegador({ locale: "pt-BR", colorScheme: "light" });
  });
  after(async () => {
    await navegador?.fechar();
    await servidor?.fechar();
  });

  async function abrir(guardado = {}) {
    const pagina = await navegador.contexto.newPage();
    const erros = vigiarErros(pagina);
    await pagina.goto(servidor.url);
    await pagina.evaluate((g) => {
      localStorage.clear();
      for (const [k, v] of Object.entries(g)) localStorage.setItem(k, v);
    }, guardado);
    await pagina.reload();
    await pagina.locator(".nav-b").first().waitFor();
    return { pagina, erros };
  }

  const titulosDoRail = (pagina) => pagina.locator(".nav-b b").allTextContents();

  test("pt-BR: loads under the policy, six sections, the sample's pending request, the version line", async () => {
    const { pagina, erros } = await abrir();
    assert.equal(await pagina.getAttribute("html", "lang"), "pt-BR");
    assert.equal(await pagina.getAttribute("html", "dir"), "ltr");
    assert.deepEqual(await titulosDoRail(pagina), TITULOS["pt-BR"]);
    await pagina.getByText("1 aguardando resposta").waitFor();
    assert.equal(await pagina.locator(".nav-b.on").getAttribute("aria-current"), "page");
    assert.equal(await pagina.locator(".rail-foot p").textContent(), "versão 0.1.1 · sites conferidos em 29/10/2026");
    assert.equal(await pagina.locator(".src-chip.on").textContent(), "Seus dados ficam neste computador");
    assert.equal(await pagina.locator(".pessoa-sel").count(), 0);
    assert.equal(await pagina.locator("a").count(), 0);
    await pagina.screenshot({ path: `${FOTOS}claro-pt-BR.png` });
    assert.deepEqual(erros, []);
    await pagina.close();
  });

  test("the language menu lists the nine languages by their own names and switches at once", async () => {
    const { pagina, erros } = await abrir();
    const opcoes = await pagina.locator(".tb-lang option").evaluateAll((os) => os.map((o) => [o.value, o.lang, o.textContent]));
    assert.deepEqual(opcoes, [
      ["pt-BR", "pt-BR", "Português (Brasil)"],
      ["pt-PT", "pt-PT", "Português (Portugal)"],
      ["en", "en", "English"],
      ["es", "es", "Español"],
      ["fr", "fr", "Français"],
      ["de", "de", "Deutsch"],
      ["it", "it", "Italiano"],
      ["ja", "ja", "日本語"],
      ["ar", "ar", "العربية"],
    ]);
    await pagina.locator(".stage").evaluate((el) => (el.marcado = true));
    await pagina.locator(".tb-lang select").selectOption("en");
    assert.deepEqual(await titulosDoRail(pagina), TITULOS.en);
    assert.equal(await pagina.getAttribute("html", "lang"), "en");
    assert.equal(await pagina.locator(".stage").evaluate((el) => el.marcado === true), false, "stage re-created");
    assert.equal(await pagina.locator(".rail-foot p").textContent(), "version 0.1.1 · sites checked on 10/29/2026");
    assert.equal(await pagina.getAttribute(".winctl button.close", "aria-label"), "Close");
    await pagina.reload();
    await pagina.locator(".nav-b").first().waitFor();
    assert.deepEqual(await titulosDoRail(pagina), TITULOS.en);
    assert.equal(await pagina.locator(".tb-lang select").inputValue(), "en");
    assert.deepEqual(await pagina.evaluate(() => Object.keys(localStorage).sort()), ["idioma"]);
    assert.deepEqual(erros, []);
    await pagina.close();
  });

  test("Arabic mirrors the frame and uses its own font", async () => {
    const { pagina, erros } = await abrir({ idioma: "ar" });
    assert.equal(await pagina.getAttribute("html", "dir"), "rtl");
    assert.equal(await pagina.getAttribute("html", "lang"), "ar");
    assert.deepEqual(await titulosDoRail(pagina), TITULOS.ar);
    const caixa = async (sel) => (await pagina.locator(sel).first().boundingBox());
    const rail = await caixa(".rail");
    const palco = await caixa(".stage");
    assert.ok(rail.x > palco.x, "rail on the right");
    assert.ok((await caixa(".winctl")).x < (await caixa(".lockup")).x, "window buttons on the left");
    const estilo = await pagina.evaluate(() => ({
      fonte: getComputedStyle(document.body).fontFamily,
      rotulo: getComputedStyle(document.querySelector(".rail-label")).letterSpacing,
      marca: getComputedStyle(document.querySelector(".wordmark")).letterSpacing,
    }));
    assert.match(estilo.fonte, /^"IBM Plex Sans Arabic"/);
    assert.ok(["0px", "normal"].includes(estilo.rotulo), estilo.rotulo);
    assert.notEqual(estilo.marca, "0px");
    await pagina.getByText("طلب واحد بانتظار الرد").waitFor();
    await pagina.evaluate(() => document.fonts.ready);
    await pagina.screenshot({ path: `${FOTOS}claro-ar.png` });
    assert.deepEqual(erros, []);
    await pagina.close();
  });

  test("the theme button stores the choice, which survives a reload", async () => {
    const { pagina, erros } = await abrir();
    assert.equal(await pagina.getAttribute("html", "class"), "light");
    assert.equal(await pagina.locator(".tb-btn svg.lucide-moon").count(), 1);
    await pagina.locator(".tb-btn").click();
    assert.equal(await pagina.getAttribute("html", "class"), "dark");
    assert.equal(await pagina.evaluate(() => localStorage.getItem("tema")), "escuro");
    await pagina.reload();
    await pagina.locator(".nav-b").first().waitFor();
    assert.equal(await pagina.getAttribute("html", "class"), "dark");
    assert.equal(await pagina.locator(".tb-btn svg.lucide-sun").count(), 1);
    const fundo = await pagina.evaluate(() => getComputedStyle(document.body).backgroundColor);
    assert.equal(fundo, "rgb(10, 10, 15)");
    await pagina.screenshot({ path: `${FOTOS}escuro-pt-BR.png` });
    assert.deepEqual(erros, []);
    await pagina.close();
  });

  test("with nothing stored the system's dark preference rules until the button is used", async () => {
    const { pagina } = await abrir();
    await pagina.emulateMedia({ colorScheme: "dark" });
    await pagina.reload();
    await pagina.locator(".nav-b").first().waitFor();
    assert.equal(await pagina.getAttribute("html", "class"), "dark");
    assert.equal(await pagina.evaluate(() => localStorage.getItem("tema")), null);
    await pagina.locator(".tb-btn").click();
    assert.equal(await pagina.getAttribute("html", "class"), "light");
    assert.equal(await pagina.evaluate(() => localStorage.getItem("tema")), "claro");
    assert.equal(await pagina.evaluate(() => getComputedStyle(document.body).backgroundColor), "rgb(248, 248, 250)");
    await pagina.close();
  });

  test("the rail switches sections and the window buttons do nothing outside the application", async () => {
    const { pagina, erros } = await abrir();
    const inicio = pagina.url();
    for (const secao of ["sites", "pedidos", "senha", "pessoas", "dicas", "inicio"]) {
      await pagina.locator(`.nav-b[data-secao="${secao}"]`).click();
      assert.equal(await pagina.locator(".nav-b.on").getAttribute("data-secao"), secao);
    }
    await pagina.locator(".winctl button").nth(2).click();
    assert.equal(pagina.url(), inicio);
    assert.deepEqual(erros, []);
    await pagina.close();
  });
});

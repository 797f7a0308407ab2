// The page as the application window sees it: a native side imitated by a
// scripted bridge injected before the page runs, which records every command.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { abrirNavegador, servirPagina, vigiarErros } from "./apoio.mjs";

// Runs inside the page. Each command answers from its list of scripted replies
// in turn (the last one repeats); a reply may fail and may take a while.
function instalarPonte(roteiro) {
  const fila = {};
  const PADRAO = {
    sobre: [{ ok: { url: "https://sorvanta.app", versao: "0.1.1", catalogo_conferido: "2026-10-29" } }],
    definir_idioma: [{ ok: "en" }],
    paises: [{ ok: [] }],
    painel: [{ ok: { dados: { pessoas: [], pedidos: [], marcas: [] }, avisos: [] } }],
  };
  window.__registro = [];
  window.__SORVANTA_IPC__ = {
    label: "main",
    invoke(comando, args) {
      window.__registro.push([comando, JSON.parse(JSON.stringify(args))]);
      const respostas = roteiro[comando] ?? PADRAO[comando] ?? [{ ok: null }];
      const i = Math.min(fila[comando] ?? 0, respostas.length - 1);
      fila[comando] = i + 1;
      const r = respostas[i];
      return new Promise((ok, falha) =>
        setTimeout(() => {
          window.__registro.push([`${comando}:fim`]);
          if ("falha" in r) falha(r.falha);
          else ok(r.ok);
        }, r.espera ?? 0),
      );
    },
  };
}

const pessoa = (id, nome, pais = "br") => ({
  id, nome, outros_nomes: [], emails: [], telefones: [], enderecos: [], pais,
});
const pedido = (id, dono, estado) => ({
  id, pessoa: dono, site: null, empresa: "Loja", para: "", lei: "lgpd", pais: "br", tipo: "exclusao",
  idioma: "pt", criado: 20000, enviado: 20000, estado, protocolo: "", notas: "", cobrado: null, encerrado: null,
});
const painel = (pessoas, pedidos = []) => ({ dados: { pessoas, pedidos, marcas: [] }, avisos: [] });
const PAIS_BR = {
  pais: "br", nome: "Brasil", idioma: "pt", autoridade: "ANPD", autoridade_url: "https://www.gov.br/anpd",
  lei: { lei: "lgpd", sigla: "LGPD", nome: "Lei Geral de Proteção de Dados", nota: "" }, prazos: [],
};

describe("inside the application", () => {
  let servidor;
  let navegador;
  before(async () => {
    servidor = await servirPagina();
    navegador = await abrirNavegador({ locale: "en-US" });
  });
  after(async () => {
    await navegador?.fechar();
    await servidor?.fechar();
  });

  async function abrir(roteiro, guardado = {}) {
    const pagina = await navegador.contexto.newPage();
    const erros = vigiarErros(pagina);
    await pagina.addInitScript(instalarPonte, roteiro);
    await pagina.addInitScript((g) => {
      localStorage.clear();
      for (const [k, v] of Object.entries(g)) localStorage.setItem(k, v);
    }, guardado);
    await pagina.goto(servidor.url);
    await pagina.locator(".nav-b").first().waitFor();
    return { pagina, erros };
  }

  const registro = (pagina) => pagina.evaluate(() => window.__registro);
  const comandos = async (pagina) => (await registro(pagina)).map((r) => r[0]);

  test("start-up: sobre and definir_idioma, then paises and painel once the language is set", async () => {
    const { pagina, erros } = await abrir(
      {
        sobre: [{ ok: { url: "https://sorvanta.app", versao: "9.9.9", catalogo_conferido: "2025-01-02" } }],
        definir_idioma: [{ ok: "ja", espera: 150 }],
        paises: [{ ok: [PAIS_BR] }],
        painel: [{ ok: painel([pessoa("p1", "Ana"), pessoa("p2", "Bia")], [
          pedido("a", "p1", "enviado"), pedido("b", "p1", "em_andamento"), pedido("c", "p1", "rascunho"),
          pedido("d", "p2", "enviado"), pedido("e", "p2", "enviado"), pedido("f", "p2", "enviado"),
        ]) }],
      },
      { idioma: "ja" },
    );
    await pagina.getByText("回答待ち2件").waitFor();
    const r = await registro(pagina);
    assert.deepEqual(r.slice(0, 2), [["sobre", {}], ["definir_idioma", { codigo: "ja" }]]);
    const fim = r.findIndex((x) => x[0] === "definir_idioma:fim");
    const depois = r.map((x) => x[0]).slice(fim + 1);
    assert.deepEqual(depois.filter((c) => !c.endsWith(":fim")).sort(), ["painel", "paises"]);
    assert.equal(r.filter((x) => x[0] === "paises" || x[0] === "painel").length, 2);
    assert.equal(await pagina.locator(".rail-foot p").textContent(), "バージョン 9.9.9 · サイト確認日 2025/1/2");
    assert.deepEqual(await pagina.locator(".pessoa-sel option").allTextContents(), ["Ana", "Bia"]);
    assert.equal(await pagina.locator(".pessoa-sel").inputValue(), "p1");
    assert.deepEqual(erros, []);
    await pagina.close();
  });

  test("a failed definir_idioma still reads paises and painel; failed reads keep the fallbacks", async () => {
    const { pagina, erros } = await abrir({
      sobre: [{ falha: { erro: "disco", mensagem: "x" } }],
      definir_idioma: [{ falha: "invalid args `codigo` for command `definir_idioma`: bad" }],
      paises: [{ falha: "no" }],
      painel: [{ falha: { erro: "disco", mensagem: "poisoned lock: another task failed inside" } }],
    });
    await pagina.waitForFunction(() => window.__registro.some((r) => r[0] === "painel:fim"));
    assert.deepEqual((await comandos(pagina)).filter((c) => !c.endsWith(":fim")).sort(), [
      "definir_idioma", "painel", "paises", "sobre",
    ]);
    assert.equal(await pagina.locator(".rail-foot p").textContent(), "version 0.1.1 · sites checked on 10/29/2026");
    assert.equal(await pagina.locator(".nav-b small").nth(2).textContent(), "Letters sent and deadlines");
    assert.equal(await pagina.locator(".stage").evaluate((el) => el.childElementCount), 0);
    assert.deepEqual(erros, []);
    await pagina.close();
  });

  test("a language change hands the tag over, re-reads, and keeps the selection rule", async () => {
    const { pagina, erros } = await abrir({
      paises: [{ ok: [PAIS_BR] }],
      painel: [
        { ok: painel([pessoa("p1", "Ana"), pessoa("p2", "Bia"), pessoa("p3", "Caio")]) },
        { ok: painel([pessoa("p1", "Ana"), pessoa("p3", "Caio")]) },
        { ok: painel([pessoa("p1", "Ana"), pessoa("p3", "Caio")]) },
      ],
    });
    await pagina.locator(".pessoa-sel").waitFor();
    await pagina.locator(".pessoa-sel").selectOption("p3");
    let antes = (await registro(pagina)).length;
    await pagina.locator(".tb-lang select").selectOption("de");
    await pagina.waitForFunction((n) => window.__registro.slice(n).some((r) => r[0] === "painel:fim"), antes);
    let novos = (await registro(pagina)).slice(antes).filter((r) => !r[0].endsWith(":fim"));
    assert.deepEqual(novos[0], ["definir_idioma", { codigo: "de" }]);
    assert.deepEqual(novos.slice(1).map((r) => r[0]).sort(), ["painel", "paises"]);
    assert.equal(await pagina.locator(".pessoa-sel").inputValue(), "p3", "a selection still present stays");
    assert.equal(await pagina.locator(".nav-b b").first().textContent(), "Start");

    await pagina.locator(".pessoa-sel").selectOption("p1");
    antes = (await registro(pagina)).length;
    await pagina.locator(".tb-lang select").selectOption("pt-PT");
    await pagina.waitForFunction((n) => window.__registro.slice(n).some((r) => r[0] === "painel:fim"), antes);
    assert.equal(await pagina.locator(".pessoa-sel").inputValue(), "p1");
    assert.deepEqual(await pagina.evaluate(() => Object.keys(localStorage).sort()), ["idioma"]);
    assert.deepEqual(erros, []);
    await pagina.close();
  });

  test("a re-read without the selected person selects the first one left", async () => {
    const { pagina } = await abrir({
      painel: [
        { ok: painel([pessoa("p1", "Ana"), pessoa("p2", "Bia"), pessoa("p3", "Caio")]) },
        { ok: painel([pessoa("p4", "Duda"), pessoa("p3", "Caio")]) },
      ],
    });
    await pagina.locator(".pessoa-sel").waitFor();
    await pagina.locator(".pessoa-sel").selectOption("p2");
    await pagina.locator(".tb-lang select").selectOption("es");
    await pagina.waitForFunction(() => window.__registro.filter((r) => r[0] === "painel:fim").length === 2);
    assert.equal(await pagina.locator(".pessoa-sel").inputValue(), "p4");
    await pagina.close();
  });

  test("the window buttons send the window commands with the label, through the on-demand module", async () => {
    const { pagina, erros } = await abrir({ painel: [{ ok: painel([pessoa("p1", "Ana")]) }] });
    const scripts = [];
    pagina.on("request", (req) => req.resourceType() === "script" && scripts.push(new URL(req.url()).pathname));
    for (const rotulo of ["Minimise", "Maximise", "Close"]) {
      await pagina.getByRole("button", { name: rotulo, exact: true }).click();
    }
    const deJanela = (r) => r[0].startsWith("plugin:window|") && !r[0].endsWith(":fim");
    await pagina.waitForFunction(
      () => window.__registro.filter((r) => r[0].startsWith("plugin:window|") && !r[0].endsWith(":fim")).length >= 3,
    );
    const janela = (await registro(pagina)).filter(deJanela);
    assert.deepEqual(janela, [
      ["plugin:window|minimize", { label: "main" }],
      ["plugin:window|toggle_maximize", { label: "main" }],
      ["plugin:window|close", { label: "main" }],
    ]);
    assert.equal(scripts.length, 1, `one module loaded on demand: ${scripts}`);
    assert.match(scripts[0], /^\/assets\/janela-[\w-]+\.js$/);
    assert.deepEqual(erros, []);
    await pagina.close();
  });

  test("replies without the expected shape are ignored like failed reads", async () => {
    const { pagina, erros } = await abrir({ paises: [{ ok: null }], painel: [{ ok: null }] });
    await pagina.waitForFunction(() => window.__registro.some((r) => r[0] === "painel:fim"));
    assert.equal(await pagina.locator(".nav-b").count(), 6);
    assert.deepEqual(erros, []);
    await pagina.close();
  });

  test("a refused window command is not reported and changes nothing", async () => {
    const { pagina, erros } = await abrir({
      "plugin:window|close": [{ falha: "Command plugin:window|close not allowed by ACL" }],
    });
    await pagina.getByRole("button", { name: "Close", exact: true }).click();
    await pagina.waitForFunction(() => window.__registro.some((r) => r[0] === "plugin:window|close:fim"));
    assert.equal(await pagina.locator(".nav-b").count(), 6);
    assert.deepEqual(erros, []);
    await pagina.close();
  });

  test("title-bar parts that move the window carry the drag mark; the badge and buttons do not", async () => {
    const { pagina } = await abrir({});
    const marcados = await pagina.locator("[data-sorvanta-arrastar]").evaluateAll((els) => els.map((e) => e.className));
    assert.deepEqual(marcados, ["titlebar", "lockup", "tb-actions"]);
    await pagina.close();
  });
});

import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { abrirNavegador, servirPagina, vigiarErros } from "./apoio.mjs";

describe("frame in demonstration mode", () => {
  let servidor;
  let navegador;
  before(async () => {
    servidor = await servirPagina();
    navegador = await abrirNavegador({ locale: "pt-BR" });
  });
  after(async () => {
    await navegador?.fechar();
    await servidor?.fechar();
  });

  test("loads under the content security policy and shows the six sections", async () => {
    const pagina = await navegador.contexto.newPage();
    const erros = vigiarErros(pagina);
    await pagina.goto(servidor.url);
    await pagina.locator(".nav-b").first().waitFor();
    assert.equal(await pagina.locator(".nav-b").count(), 6);
    assert.deepEqual(erros, []);
    await pagina.close();
  });
});

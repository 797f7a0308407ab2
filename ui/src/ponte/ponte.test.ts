// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { renderToStaticMarkup } from "react-dom/server";
import { createElement } from "react";
import { aplicarIdioma } from "../idioma";
import { CaixaErro } from "../componentes";
import { normalizarErro, textoDoErro } from "./erro";
import type { ErroPagina } from "../tipos";

describe("normalizarErro", () => {
  test("an error object passes unchanged", () => {
    const e = { erro: "nao_existe", id: "p9" };
    expect(normalizarErro(e)).toBe(e);
  });

  test.each<[unknown, string]>([
    [null, "null"],
    [undefined, "undefined"],
    [5, "5"],
    ["invalid args `pessoa` for command `sites`: command sites missing required key pessoa", "invalid args `pessoa` for command `sites`: command sites missing required key pessoa"],
    [{ mensagem: "sem erro" }, "[object Object]"],
  ])("%j becomes a disco error", (valor, mensagem) => {
    expect(normalizarErro(valor)).toEqual({ erro: "disco", mensagem });
  });
});

describe("textoDoErro", () => {
  beforeEach(() => aplicarIdioma("pt-BR", false));

  test.each<[ErroPagina, string]>([
    [{ erro: "vazio" }, "Faltou preencher o nome."],
    [{ erro: "nao_existe", id: "abc123" }, "Não encontramos esse registro. Ele pode ter sido apagado."],
    [{ erro: "disco", mensagem: "No space left on device" }, "Não foi possível guardar neste computador (No space left on device)."],
    [
      { erro: "rede", mensagem: "connection refused" },
      "Não foi possível falar com o serviço de senhas vazadas (connection refused). Confira a internet e tente de novo.",
    ],
    [{ erro: "endereco_nao_permitido", url: "https://mal.example" }, "Por segurança, o app só abre os endereços do próprio catálogo."],
    [{ erro: "outro" }, ""],
  ])("%j", (e, texto) => {
    expect(textoDoErro(e)).toBe(texto);
  });

  test("a plain-text rejection reads as the disco sentence with the whole text", () => {
    expect(textoDoErro(normalizarErro("o arquivo não é um relatório"))).toBe(
      "Não foi possível guardar neste computador (o arquivo não é um relatório).",
    );
  });

  test("the error box shows its icon even with no sentence, and text as text", () => {
    const vazio = renderToStaticMarkup(createElement(CaixaErro, { erro: { erro: "desconhecido" } }));
    expect(vazio).toMatch(/^<div class="erro-box" role="alert"><svg[^]*<\/svg><span><\/span><\/div>$/);
    const com = renderToStaticMarkup(createElement(CaixaErro, { erro: { erro: "disco", mensagem: "<b>x</b>" } }));
    expect(com).toContain("(&lt;b&gt;x&lt;/b&gt;)");
  });
});

describe("hoje", () => {
  afterEach(() => vi.useRealTimers());

  test("counts UTC days, so late evening west of Greenwich is already tomorrow", async () => {
    const { hoje } = await import("../demo");
    vi.useFakeTimers();
    vi.setSystemTime(new Date("2026-10-29T20:59:59-03:00"));
    expect(hoje()).toBe(20755);
    vi.setSystemTime(new Date("2026-10-29T21:00:00-03:00"));
    expect(hoje()).toBe(20756);
    vi.setSystemTime(new Date("1969-12-31T23:59:59Z"));
    expect(hoje()).toBe(-1);
  });
});

type Resposta = { ok: unknown } | { falha: unknown };

describe("inside the application", () => {
  let chamadas: [string, Record<string, unknown>][];
  let respostas: Record<string, Resposta>;

  beforeEach(() => {
    vi.resetModules();
    chamadas = [];
    respostas = {};
    window.__SORVANTA_IPC__ = {
      label: "main",
      invoke: (comando, args) => {
        chamadas.push([comando, args]);
        const r = respostas[comando];
        if (r && "falha" in r) return Promise.reject(r.falha);
        return Promise.resolve(r ? r.ok : null);
      },
    };
  });
  afterEach(() => {
    delete window.__SORVANTA_IPC__;
  });

  const ponte = () => import(".");

  test("noApp follows the injected bridge", async () => {
    expect((await ponte()).noApp).toBe(true);
    delete window.__SORVANTA_IPC__;
    vi.resetModules();
    expect((await ponte()).noApp).toBe(false);
  });

  test("commands carry their arguments as given and replies come back as received", async () => {
    const p = await ponte();
    respostas.sobre = { ok: { url: "https://sorvanta.app", versao: "0.1.1", catalogo_conferido: "2026-10-29" } };
    respostas.definir_idioma = { ok: "ar" };
    expect(await p.sobre()).toEqual(respostas.sobre.ok);
    expect(await p.definirIdioma("ar")).toBeUndefined();
    await p.sites("p1");
    await p.apagarPessoa("p1");
    await p.apagarPedido("x1");
    await p.cobranca("x1");
    await p.abrirLink("https://example.org/");
    await p.abrirRelatorio("C:\\r.html");
    await p.conferirSenha("segredo");
    const carta = { assunto: "A", corpo: "B", idioma: "pt" };
    await p.abrirEmail("dpo@example.org", carta);
    expect(chamadas).toEqual([
      ["sobre", {}],
      ["definir_idioma", { codigo: "ar" }],
      ["sites", { pessoa: "p1" }],
      ["apagar_pessoa", { id: "p1" }],
      ["apagar_pedido", { id: "x1" }],
      ["cobranca", { pedido: "x1" }],
      ["abrir_link", { url: "https://example.org/" }],
      ["abrir_relatorio", { caminho: "C:\\r.html" }],
      ["conferir_senha", { senha: "segredo" }],
      ["abrir_email", { para: "dpo@example.org", carta }],
    ]);
  });

  test("a rejection reaches the caller unchanged", async () => {
    const p = await ponte();
    const erro = { erro: "nao_existe", id: "p7" };
    respostas.salvar_pessoa = { falha: erro };
    respostas.abrir_relatorio = { falha: "não é um relatório" };
    await expect(p.salvarPessoa({ id: "p7", nome: "A", outros_nomes: [], emails: [], telefones: [], enderecos: [], pais: "br" })).rejects.toBe(erro);
    await expect(p.abrirRelatorio("x")).rejects.toBe("não é um relatório");
  });

  test("report: the save dialog comes first, with the page's texts; a cancel sends nothing", async () => {
    (await import("../idioma")).aplicarIdioma("pt-BR", false);
    const p = await ponte();
    respostas["plugin:dialog|save"] = { ok: null };
    expect(await p.salvarRelatorio("p1", "Pedidos de privacidade - Ana.html")).toBeNull();
    expect(chamadas).toEqual([
      [
        "plugin:dialog|save",
        {
          options: {
            title: "Salvar o relatório como",
            defaultPath: "Pedidos de privacidade - Ana.html",
            filters: [{ name: "Página (HTML)", extensions: ["html"] }],
          },
        },
      ],
    ]);
    expect(Object.isFrozen(chamadas[0][1].options)).toBe(true);
    respostas["plugin:dialog|save"] = { ok: "/home/ana/r.html" };
    respostas.salvar_relatorio = { ok: "/home/ana/r (2).html" };
    expect(await p.salvarRelatorio("p1", "r.html")).toBe("/home/ana/r (2).html");
    expect(chamadas.at(-1)).toEqual(["salvar_relatorio", { pessoa: "p1", destino: "/home/ana/r.html" }]);
  });

  test("export returns the chosen path; import is true once done, false when cancelled", async () => {
    (await import("../idioma")).aplicarIdioma("en", false);
    const p = await ponte();
    respostas["plugin:dialog|save"] = { ok: "/tmp/c.json" };
    expect(await p.exportar()).toBe("/tmp/c.json");
    expect(chamadas).toEqual([
      [
        "plugin:dialog|save",
        { options: { title: "Save a copy of your data", defaultPath: "sorvanta-copy.json", filters: [{ name: "Sorvanta copy", extensions: ["json"] }] } },
      ],
      ["exportar", { destino: "/tmp/c.json" }],
    ]);
    chamadas = [];
    respostas["plugin:dialog|open"] = { ok: null };
    expect(await p.importar()).toBe(false);
    respostas["plugin:dialog|open"] = { ok: "/tmp/c.json" };
    expect(await p.importar()).toBe(true);
    expect(chamadas.map((c) => c[0])).toEqual(["plugin:dialog|open", "plugin:dialog|open", "importar"]);
    expect(chamadas[0][1]).toEqual({
      options: { title: "Choose the Sorvanta copy", filters: [{ name: "Sorvanta copy", extensions: ["json"] }], multiple: false, directory: false },
    });
  });

  test("a failed dialog rejects and sends no command; a failed export does not return the path", async () => {
    const p = await ponte();
    respostas["plugin:dialog|save"] = { falha: "Command plugin:dialog|save not allowed by ACL" };
    await expect(p.exportar()).rejects.toBe("Command plugin:dialog|save not allowed by ACL");
    expect(chamadas.map((c) => c[0])).toEqual(["plugin:dialog|save"]);
    respostas["plugin:dialog|save"] = { ok: "/x.json" };
    respostas.exportar = { falha: { erro: "disco", mensagem: "denied" } };
    await expect(p.exportar()).rejects.toEqual({ erro: "disco", mensagem: "denied" });
  });

  test.each([
    ["minimizar", "plugin:window|minimize"],
    ["maximizar", "plugin:window|toggle_maximize"],
    ["fechar", "plugin:window|close"],
    ["", "plugin:window|close"],
    ["qualquer", "plugin:window|close"],
  ])("janela(%j) sends %s with the window label", async (acao, comando) => {
    const p = await ponte();
    await p.janela(acao);
    expect(chamadas).toEqual([[comando, { label: "main" }]]);
  });
});

describe("clipboard", () => {
  test("copiar resolves false, never rejects, without permission", async () => {
    const { copiar } = await import(".");
    Object.defineProperty(navigator, "clipboard", {
      configurable: true,
      value: { writeText: () => Promise.reject(new DOMException("denied", "NotAllowedError")) },
    });
    expect(await copiar("x")).toBe(false);
    Object.defineProperty(navigator, "clipboard", { configurable: true, value: undefined });
    expect(await copiar("x")).toBe(false);
    const escritos: string[] = [];
    Object.defineProperty(navigator, "clipboard", {
      configurable: true,
      value: { writeText: async (t: string) => void escritos.push(t) },
    });
    expect(await copiar("carta")).toBe(true);
    expect(escritos).toEqual(["carta"]);
  });
});

describe("outside the application", () => {
  test("window actions and the language hand-over do nothing", async () => {
    vi.resetModules();
    const p = await import(".");
    expect(p.noApp).toBe(false);
    await expect(p.janela("fechar")).resolves.toBeUndefined();
    await expect(p.definirIdioma("ja")).resolves.toBeUndefined();
    await expect(p.abrirRelatorio("x")).resolves.toBeUndefined();
  });
});

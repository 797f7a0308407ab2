// Bundle building with made-up texts: order of the three files, fallback to
// Brazilian Portuguese, which bundles get built, and how bad entries are treated.
import { beforeEach, describe, expect, test, vi } from "vitest";

const TEXTOS: Record<string, [string, string, string]> = {
  "pt-BR": [
    "so-br = Só no Brasil\r\ncomum = Tela\r\n",
    "comum = Motor\r\nmotor = Frase do motor\r\n",
    "motor = Catálogo\r\ncatalogo = Texto do catálogo\r\nsem-valor =\r\n    .attr = x\r\n",
  ],
  ja: ["comum = 画面\r\nquebrado = { $\r\ndepois = 続き\r\n", "", ""],
  de: ["comum = Bildschirm\r\n", "", ""],
};

vi.mock("./textos", () => ({
  textosDoIdioma: (tag: string) => {
    return TEXTOS[tag] ?? ["", "", ""];
  },
}));

describe("bundles", () => {
  beforeEach(() => {
    vi.resetModules();
    vi.stubGlobal("document", { documentElement: { lang: "", dir: "" } });
  });

  async function carregar() {
    return { m: await import(".") };
  }

  test("screen texts win over engine phrases, engine over catalogue, and the clash is reported", async () => {
    const erro = vi.spyOn(console, "error").mockImplementation(() => {});
    const { m } = await carregar();
    expect(m.frase("comum")).toBe("Tela");
    expect(m.frase("motor")).toBe("Frase do motor");
    expect(m.frase("catalogo")).toBe("Texto do catálogo");
    expect(erro).toHaveBeenCalledTimes(2);
    expect(erro.mock.calls.map((c) => c[0])).toEqual(["locales/pt-BR", "locales/pt-BR"]);
    erro.mockRestore();
  });

  test("a message with attributes only falls back to its id; temFrase still sees it", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const { m } = await carregar();
    expect(m.frase("sem-valor")).toBe("sem-valor");
    expect(m.temFrase("sem-valor")).toBe(true);
    expect(m.temFrase("nada")).toBe(false);
  });

  test("an id missing in the current language comes from pt-BR; a broken entry is skipped", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const { m } = await carregar();
    m.aplicarIdioma("ja", false);
    expect(m.frase("comum")).toBe("画面");
    expect(m.frase("so-br")).toBe("Só no Brasil");
    expect(m.frase("quebrado")).toBe("quebrado");
    expect(m.frase("depois")).toBe("続き");
  });

  test("bundles are built on first need only, and kept", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const { m } = await carregar();
    expect(m.idiomasCarregados()).toEqual([]);
    m.aplicarIdioma("de", false);
    expect(m.frase("comum")).toBe("Bildschirm");
    expect(m.idiomasCarregados()).toEqual(["de"]);
    const alemao = m.pacoteDoIdioma("de");
    expect(m.frase("so-br")).toBe("Só no Brasil");
    expect(m.idiomasCarregados()).toEqual(["de", "pt-BR"]);
    expect(m.pacoteDoIdioma("de")).toBe(alemao);
  });

  test("a lookup in pt-BR builds one bundle", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const { m } = await carregar();
    expect(m.frase("nada-aqui")).toBe("nada-aqui");
    expect(m.idiomasCarregados()).toEqual(["pt-BR"]);
  });
});

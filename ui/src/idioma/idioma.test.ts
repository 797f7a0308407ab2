// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { renderToStaticMarkup } from "react-dom/server";
import {
  aplicarIdioma, escolherIdioma, formatarDia, frase, fraseComBdi, idiomaAtivo, idiomaInicial, type Tag,
} from ".";

beforeEach(() => {
  localStorage.clear();
  aplicarIdioma("pt-BR", false);
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe("escolherIdioma", () => {
  test.each([
    ["pt_BR", "pt-BR"],
    ["pt_PT", "pt-PT"],
    ["PT-ao", "pt-PT"],
    ["pt-MZ", "pt-PT"],
    ["pt", "pt-BR"],
    ["pt-PTX", "pt-BR"],
    ["  fr-CA  ", "fr"],
    ["EN_us", "en"],
    ["zh-Hant-TW", "en"],
    ["", "pt-BR"],
    ["   ", "pt-BR"],
    ["-en", "pt-BR"],
    ["_en", "pt-BR"],
    ["pt_ao_x", "pt-BR"],
    ["ar-EG", "ar"],
    ["ja-JP", "ja"],
  ])("%j gives %s", (texto, tag) => {
    expect(escolherIdioma(texto)).toBe(tag);
  });
});

describe("idiomaInicial", () => {
  const navegador = (language: string) => vi.spyOn(navigator, "language", "get").mockReturnValue(language);

  test.each([
    ["a stored tag wins over the browser", "ja", "de-DE", "ja"],
    ["a stored text is negotiated", "pt_ao", "en-US", "pt-PT"],
    ["an empty stored value leaves it to the browser", "", "pt-AO", "pt-PT"],
    ["nothing stored: the browser decides", null, "it-IT", "it"],
    ["no browser language either", null, "", "pt-BR"],
  ])("%s", (_caso, guardado, lingua, esperado) => {
    if (guardado !== null) localStorage.setItem("idioma", guardado);
    navegador(lingua);
    expect(idiomaInicial()).toBe(esperado);
  });

  test("storage that throws on access leaves it to the browser and nothing is stored", () => {
    navegador("fr-FR");
    const setItem = vi.fn();
    vi.stubGlobal("localStorage", {
      getItem: () => {
        throw new DOMException("denied", "SecurityError");
      },
      setItem,
    });
    expect(idiomaInicial()).toBe("fr");
    expect(setItem).not.toHaveBeenCalled();
  });
});

describe("aplicarIdioma", () => {
  test("Arabic without storing sets rtl and leaves storage alone", () => {
    aplicarIdioma("ar", false);
    expect(idiomaAtivo).toBe("ar");
    expect(document.documentElement.lang).toBe("ar");
    expect(document.documentElement.dir).toBe("rtl");
    expect(localStorage.getItem("idioma")).toBeNull();
  });

  test("English with storing sets ltr and stores the tag", () => {
    aplicarIdioma("en", true);
    expect(document.documentElement.dir).toBe("ltr");
    expect(document.documentElement.lang).toBe("en");
    expect(localStorage.getItem("idioma")).toBe("en");
  });

  test("a storage write that fails is ignored", () => {
    vi.stubGlobal("localStorage", {
      setItem: () => {
        throw new DOMException("full", "QuotaExceededError");
      },
    });
    expect(() => aplicarIdioma("de", true)).not.toThrow();
    expect(idiomaAtivo).toBe("de");
  });
});

describe("frase", () => {
  const em = (tag: Tag, id: string, args?: Record<string, string | number>) => {
    aplicarIdioma(tag, false);
    return frase(id, args);
  };

  test("an id that no text holds gives the id", () => {
    expect(em("ja", "nao-existe-em-lugar-nenhum")).toBe("nao-existe-em-lugar-nenhum");
  });

  test("the current language's text is used", () => {
    expect(em("de", "tb-fechar")).toBe("Schließen");
    expect(em("pt-BR", "tb-fechar")).toBe("Fechar");
  });

  test.each<[Tag, string, Record<string, number>, string]>([
    ["pt-BR", "nav-pedidos-aguardando", { n: 1 }, "1 aguardando resposta"],
    ["pt-BR", "nav-pedidos-aguardando", { n: 3 }, "3 aguardando resposta"],
    ["pt-BR", "sites-titulo", { n: 0 }, "0 lugares para conferir"],
    ["pt-BR", "sites-titulo", { n: 1 }, "1 lugar para conferir"],
    ["pt-BR", "senha-vazou", { vezes: 1 }, "Já vazou: apareceu 1 vez"],
    ["pt-BR", "senha-vazou", { vezes: 2417896 }, "Já vazou: apareceu 2.417.896 vezes"],
    ["en", "senha-vazou", { vezes: 2417896 }, "Leaked: seen 2,417,896 times"],
    ["en", "sites-titulo", { n: 1 }, "1 place to check"],
    ["fr", "sites-titulo", { n: 2 }, "2 endroits à vérifier"],
    ["ja", "nav-pedidos-aguardando", { n: 1 }, "回答待ち1件"],
    ["ja", "nav-pedidos-aguardando", { n: 7 }, "回答待ち7件"],
    ["ar", "nav-pedidos-aguardando", { n: 1 }, "طلب واحد بانتظار الرد"],
    ["ar", "sites-titulo", { n: 2 }, "مكانان للتحقق"],
    ["ar", "sites-titulo", { n: 3 }, "\u20683\u2069 أماكن للتحقق"],
    ["ar", "sites-titulo", { n: 11 }, "أماكن للتحقق: \u206811\u2069"],
    ["ar", "senha-vazou", { vezes: 2417896 }, "مسرّبة: عدد مرات الظهور \u20682,417,896\u2069"],
  ])("%s %s %j", (tag, id, args, esperado) => {
    expect(em(tag, id, args)).toBe(esperado);
  });

  test("text arguments go in unchanged and unused ones are ignored", () => {
    expect(em("pt-BR", "rail-versao", { versao: "0.1.1", data: "29/10/2026", sobra: 1 })).toBe(
      "versão 0.1.1 · sites conferidos em 29/10/2026",
    );
    expect(em("pt-BR", "pes-apagar-titulo", { nome: "<b>Ana</b> { $x }" })).toBe("Apagar <b>Ana</b> { $x }?");
  });

  test("a variable the caller did not pass is the caller's error", () => {
    expect(() => em("pt-BR", "err-disco")).toThrow();
  });
});

describe("fraseComBdi", () => {
  const render = (tag: Tag, id: string, nome: string, valor: string) => {
    aplicarIdioma(tag, false);
    return renderToStaticMarkup(fraseComBdi(id, nome, valor));
  };

  test("pt-BR: text, the isolated value, text", () => {
    expect(render("pt-BR", "sites-procurar", "nome", "Ana Souza")).toBe('Procurar &quot;<bdi>Ana Souza</bdi>&quot;');
  });

  test("ar: the message's own isolation marks stay around the element", () => {
    expect(render("ar", "sites-procurar", "nome", "Ana")).toBe("ابحث عن «\u2068<bdi>Ana</bdi>\u2069»");
  });

  test("the value is text, never markup", () => {
    expect(render("en", "ped-relatorio-salvo", "caminho", '<img src=x onerror="alert(1)">')).toBe(
      "Report saved to <bdi>&lt;img src=x onerror=&quot;alert(1)&quot;&gt;</bdi>. Attach it to the complaint, with copies of the emails.",
    );
  });

  test("an unknown id gives the id followed by the element", () => {
    expect(render("pt-BR", "sem-texto", "nome", "Ana")).toBe("sem-texto<bdi>Ana</bdi>");
  });
});

describe("formatarDia", () => {
  const original = process.env.TZ;
  afterEach(() => {
    process.env.TZ = original;
  });

  test.each(["America/Sao_Paulo", "Asia/Tokyo"])("days 0 and -1 do not move with the time zone %s", (zona) => {
    process.env.TZ = zona;
    aplicarIdioma("pt-BR", false);
    expect(formatarDia(0)).toBe("01/01/1970");
    expect(formatarDia(-1)).toBe("31/12/1969");
    aplicarIdioma("en", false);
    expect(formatarDia(0)).toBe("1/1/1970");
    expect(formatarDia(-1)).toBe("12/31/1969");
  });

  test.each<[Tag, string]>([
    ["pt-BR", "29/10/2026"],
    ["en", "10/29/2026"],
    ["de", "29.10.2026"],
    ["ja", "2026/10/29"],
  ])("day 20755 in %s", (tag, esperado) => {
    aplicarIdioma(tag, false);
    expect(formatarDia(20755)).toBe(esperado);
  });

  test("Arabic dates use Latin digits", () => {
    aplicarIdioma("ar", false);
    expect(formatarDia(20755)).toMatch(/^[\d/\u200f]+$/);
  });
});

// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { aplicarIdioma, formatarDia, frase } from "../idioma";
import type { Pedido, Pessoa } from "../tipos";
import {
  avisosDeExemplo, cartaDeExemplo, dataPtBr, demo, estadoDeExemplo, hoje, linkDeBusca,
  paisesDeExemplo, prazoDoPedido, reiniciarExemplo,
} from ".";

const HOJE = 20755;

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["setTimeout", "Date"] });
  vi.setSystemTime(new Date(HOJE * 86_400_000 + 15 * 3_600_000));
  reiniciarExemplo();
  aplicarIdioma("pt-BR", false);
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

async function esperando<T>(p: Promise<T>): Promise<T> {
  const resultado = p.then(
    (valor) => ({ ok: true as const, valor }),
    (erro: unknown) => ({ ok: false as const, erro }),
  );
  await vi.advanceTimersByTimeAsync(1000);
  const r = await resultado;
  if (r.ok) return r.valor;
  throw r.erro;
}

function pedido(campos: Partial<Pedido>): Pedido {
  return {
    id: "", pessoa: "p1", site: null, empresa: "Loja", para: "", lei: "lgpd", pais: "br", tipo: "exclusao",
    idioma: "pt", criado: HOJE, enviado: HOJE, estado: "enviado", protocolo: "", notas: "", cobrado: null,
    encerrado: null, ...campos,
  };
}

function pessoa(campos: Partial<Pessoa>): Pessoa {
  return { id: "", nome: "Bruno", outros_nomes: [], emails: [], telefones: [], enderecos: [], pais: "br", ...campos };
}

describe("sample state", () => {
  test("one person, one request, two marks and one overdue reminder", async () => {
    const painel = await demo.painel();
    expect(painel.dados.pessoas.map((p) => p.id)).toEqual(["p1"]);
    expect(painel.dados.pedidos).toHaveLength(1);
    expect(painel.dados.pedidos[0]).toMatchObject({ id: "x1", enviado: HOJE - 20, estado: "enviado", site: "escavador" });
    expect(painel.dados.marcas.map((m) => [m.site, m.estado, m.quando])).toEqual([
      ["escavador", "pedido_feito", HOJE - 20],
      ["nao-me-perturbe", "removido", HOJE - 10],
    ]);
    expect(painel.avisos).toEqual([
      {
        tipo: "prazo_vencido", pessoa: "p1", pedido: "x1", site: "escavador", dia: HOJE - 5,
        texto: frase("aviso-prazo-vencido", { empresa: "Escavador", data: formatarDia(HOJE - 5) }),
      },
    ]);
  });

  test("the dashboard is a copy: changing it leaves the sample alone", async () => {
    const painel = await demo.painel();
    painel.dados.pessoas[0].nome = "mudado";
    painel.dados.pedidos.pop();
    expect(estadoDeExemplo.dados.pessoas[0].nome).not.toBe("mudado");
    expect(estadoDeExemplo.dados.pedidos).toHaveLength(1);
  });

  test("three sample countries in their order, each with three deadlines", () => {
    const paises = paisesDeExemplo();
    expect(paises.map((p) => [p.pais, p.idioma, p.lei.lei])).toEqual([
      ["br", "pt", "lgpd"],
      ["us_ca", "en", "ccpa"],
      ["pt", "pt", "gdpr"],
    ]);
    expect(paises[1].nome).toBe(frase("pais-us-ca"));
    expect(paises[1].prazos.map(([t, p]) => [t, p.tipo, p.dias])).toEqual([
      ["exclusao", "corridos", 45],
      ["acesso", "corridos", 45],
      ["oposicao", "uteis", 15],
    ]);
    expect(paises[1].prazos[2][2]).toBe(frase("prazo-uteis", { n: 15 }));
  });
});

describe("deadlines and reminders", () => {
  test.each<[Partial<Pedido>, number | null]>([
    [{ pais: "br", enviado: 1000 }, 1015],
    [{ pais: "pt", enviado: 1000 }, 1030],
    [{ pais: "us_ca", tipo: "oposicao", enviado: 1000 }, 1021],
    [{ pais: "us_ca", tipo: "acesso", enviado: 1000 }, 1045],
    [{ pais: "jp", enviado: 1000 }, 1015],
    [{ pais: "br", tipo: "outro", enviado: 1000 }, 1015],
    [{ enviado: null }, null],
  ])("%j is due on %s", (campos, dia) => {
    expect(prazoDoPedido(pedido(campos))).toBe(dia);
  });

  test.each<[number, string | null]>([
    [-1, "prazo_vencido"],
    [0, "vence_logo"],
    [3, "vence_logo"],
    [4, null],
  ])("a deadline %i days from today gives %s", (dias, tipo) => {
    const p = pedido({ id: "x9", enviado: HOJE - 15 + dias });
    const avisos = avisosDeExemplo({ pessoas: [], pedidos: [p], marcas: [] });
    expect(avisos.map((a) => a.tipo)).toEqual(tipo ? [tipo] : []);
  });

  test("only sent and in-progress requests remind", () => {
    const estados = ["rascunho", "enviado", "em_andamento", "atendido", "recusado"];
    const pedidos = estados.map((estado, i) => pedido({ id: `x${i}`, estado, enviado: HOJE - 30 }));
    const avisos = avisosDeExemplo({ pessoas: [], pedidos, marcas: [] });
    expect(avisos.map((a) => a.pedido)).toEqual(["x1", "x2"]);
  });

  // The requests screen offers a follow-up only for an overdue reminder; one
  // follow-up must not take away the offer of the next, as on the native side.
  test("a follow-up recorded on the overdue sample request keeps its overdue reminder", async () => {
    const [x1] = estadoDeExemplo.dados.pedidos;
    await esperando(demo.salvarPedido({ ...x1, cobrado: HOJE }));
    const { avisos } = await demo.painel();
    expect(avisos.map((a) => [a.tipo, a.pedido])).toEqual([["prazo_vencido", "x1"]]);
  });
});

describe("linkDeBusca", () => {
  test.each<[string | null, string, string | null]>([
    ["https://s.example/search?q=%22{q}%22", "  Ana   Júlia\tSouza ", "https://s.example/search?q=%22Ana%20J%C3%BAlia%20Souza%22"],
    ["https://s.example/{Hifen}", "ana-maria o'BRIEN josé", "https://s.example/Anamaria-O'brien-Jose"],
    ["https://s.example/name/{hifen}", "Ana Souza", "https://s.example/name/ana-souza"],
    ["https://s.example/{sublinhado}", "Ana Souza", "https://s.example/ana_souza"],
    ["https://s.example/{q}/{q}", "Ana", "https://s.example/Ana/{q}"],
    ["https://s.example/{q}", "A&B=C", "https://s.example/A%26B%3DC"],
    [null, "Ana", null],
    ["", "Ana", null],
    ["https://s.example/{q}", "   ", null],
  ])("%s with %j", (modelo, nome, link) => {
    expect(linkDeBusca(modelo, nome)).toBe(link);
  });

  test("sites gives the seven sample sites with a search per name, or none for an unknown person", async () => {
    const sites = await demo.sites("p1");
    expect(sites.map((s) => s.id)).toEqual([
      "google-resultados-sobre-voce", "registrato", "nao-me-perturbe", "serasa-cadastro-positivo",
      "escavador", "casa-dos-dados", "have-i-been-pwned",
    ]);
    expect(sites[0].buscas.map(([nome]) => nome)).toEqual(["Ana Beatriz Souza", "Ana B. Souza"]);
    expect(sites[1].buscas).toEqual([]);
    expect(sites[5].como).toHaveLength(2);
    expect(Object.keys(sites[0])).toEqual([
      "id", "nome", "dominio", "paises", "categoria", "mostra", "busca", "remocao", "como", "pedido",
      "idioma", "reaparece", "categoria_nome", "buscas",
    ]);
    expect(await demo.sites("ninguem")).toEqual([]);
  });
});

describe("saving", () => {
  test("the first person added is p2 and a request after it x3", async () => {
    const p = await esperando(demo.salvarPessoa(pessoa({ nome: "  Bruno Lima " })));
    expect(p).toMatchObject({ id: "p2", nome: "Bruno Lima" });
    const x = await esperando(demo.salvarPedido(pedido({ pessoa: "p2", estado: "rascunho" })));
    expect(x.id).toBe("x3");
    expect(estadoDeExemplo.dados.pessoas.map((q) => q.id)).toEqual(["p1", "p2"]);
  });

  test("a blank name, a blank company and an empty password are refused with vazio", async () => {
    await expect(esperando(demo.salvarPessoa(pessoa({ nome: "  " })))).rejects.toEqual({ erro: "vazio" });
    await expect(esperando(demo.salvarPedido(pedido({ empresa: " " })))).rejects.toEqual({ erro: "vazio" });
    await expect(esperando(demo.conferirSenha(""))).rejects.toEqual({ erro: "vazio" });
    expect(estadoDeExemplo.contador).toBe(1);
  });

  test("saves wait before they answer", async () => {
    let pronto = false;
    const salvo = demo.salvarPessoa(pessoa({})).then(() => (pronto = true));
    await vi.advanceTimersByTimeAsync(149);
    expect(pronto).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    await salvo;
    expect(pronto).toBe(true);
  });

  test("an unknown id stores nothing but returns the copy", async () => {
    const p = await esperando(demo.salvarPessoa(pessoa({ id: "p99" })));
    expect(p.id).toBe("p99");
    expect(estadoDeExemplo.dados.pessoas.map((q) => q.id)).toEqual(["p1"]);
  });

  test("a refused request for escavador marks it found today and keeps its page", async () => {
    const antes = estadoDeExemplo.dados.marcas[0];
    const x1 = { ...estadoDeExemplo.dados.pedidos[0], estado: "recusado" };
    await esperando(demo.salvarPedido(x1));
    const marca = estadoDeExemplo.dados.marcas.find((m) => m.site === "escavador")!;
    expect(marca).toEqual({ ...antes, estado: "encontrado", quando: HOJE });
    expect(estadoDeExemplo.dados.marcas.at(-1)).toBe(marca);
  });

  test.each([
    ["atendido", "removido"],
    ["em_andamento", "pedido_feito"],
  ])("a request in %s marks the site %s; a draft leaves marks alone", async (estado, marca) => {
    await esperando(demo.salvarPedido(pedido({ site: "casa-dos-dados", estado })));
    expect(estadoDeExemplo.dados.marcas.at(-1)).toEqual({
      pessoa: "p1", site: "casa-dos-dados", estado: marca, quando: HOJE, pagina: "", nota: "",
    });
    const n = estadoDeExemplo.dados.marcas.length;
    await esperando(demo.salvarPedido(pedido({ site: "registrato", estado: "rascunho" })));
    expect(estadoDeExemplo.dados.marcas).toHaveLength(n);
  });

  test("deleting a person takes their requests and marks", async () => {
    await demo.apagarPessoa("p1");
    expect(estadoDeExemplo.dados).toEqual({ pessoas: [], pedidos: [], marcas: [] });
  });

  test("marcar replaces the mark of the same pair at the end", async () => {
    await demo.marcar({ pessoa: "p1", site: "escavador", estado: "removido", quando: HOJE, pagina: "", nota: "ok" });
    expect(estadoDeExemplo.dados.marcas.map((m) => [m.site, m.estado])).toEqual([
      ["nao-me-perturbe", "removido"],
      ["escavador", "removido"],
    ]);
  });
});

describe("password rule", () => {
  test.each([
    ["ABCdefghij", 2417896],
    ["Senha-muito-forte", 2417896],
    ["QWERTYuiop", 2417896],
    ["1234567890", 2417896],
    ["c0rreto-cavalo", 0],
    ["sete777", 2417896],
    ["oito8888", 0],
  ])("%s gives %i", async (senha, vezes) => {
    const r = await esperando(demo.conferirSenha(senha));
    expect(r).toEqual({
      vezes,
      conselho: frase(vezes ? "senha-conselho-vazou" : "senha-conselho-limpa"),
    });
  });
});

describe("letters", () => {
  const identificacao = {
    nome: "Ana Souza", emails: ["ana@ex.com", "  "], telefones: ["11 9999"], enderecos: ["SP"], paginas: ["https://p"], outro: "x",
  };

  test("a request letter is always the Portuguese LGPD letter, in the language asked for", () => {
    const c = cartaDeExemplo("exclusao", "Escavador", identificacao, "en");
    expect(c.idioma).toBe("en");
    expect(c.assunto).toBe("Pedido de eliminação de dados pessoais (LGPD): Ana Souza");
    expect(c.corpo).toBe(
      [
        "À empresa Escavador,",
        "A/C encarregado de proteção de dados",
        "",
        "Meu nome é Ana Souza. Com base na Lei Geral de Proteção de Dados (Lei nº 13.709/2018, LGPD), art. 18, incisos IV, VI e VII, solicito:",
        "",
        "1. a eliminação de todos os meus dados pessoais tratados por vocês, inclusive perfis, páginas e resultados de busca com meu nome, telefone, e-mail ou endereço;",
        "",
        "Para localizar meu cadastro:",
        "- Nome: Ana Souza",
        "- E-mail: ana@ex.com",
        "- Telefone: 11 9999",
        "",
        "Estes dados servem apenas para atender a este pedido e não autorizam nenhum outro uso.",
        "",
        `Peço a confirmação do recebimento e a resposta em até 15 dias (${dataPtBr(HOJE + 15)}). Sem resposta, vou registrar reclamação na ANPD.`,
        "",
        "Atenciosamente,",
        "Ana Souza",
        "29/10/2026",
        "",
      ].join("\n"),
    );
    expect(dataPtBr(HOJE + 15)).toBe("13/11/2026");
  });

  test("no company, no identification lines, other types", () => {
    const semNada = { ...identificacao, emails: [], telefones: [] };
    const acesso = cartaDeExemplo("acesso", "  ", semNada, "pt");
    const linhas = acesso.corpo.split("\n");
    expect(linhas[0]).toBe("Prezados,");
    expect(linhas[4]).toBe("1. a confirmação de que vocês tratam dados pessoais meus e a cópia completa desses dados;");
    expect(linhas.slice(6, 10)).toEqual(["Para localizar meu cadastro:", "- Nome: Ana Souza", "", ""]);
    expect(acesso.assunto).toBe("Pedido de acesso aos meus dados pessoais (LGPD): Ana Souza");
    const oposicao = cartaDeExemplo("oposicao", "X", semNada, "es");
    expect(oposicao.assunto).toBe("Oposição ao uso dos meus dados para propaganda e venda (LGPD): Ana Souza");
    expect(oposicao.corpo).toContain("\n1. que deixem de vender, compartilhar e usar meus dados pessoais para propaganda;\n");
  });

  test("the follow-up of a request, and a refusal for an unknown one", async () => {
    const c = await demo.cobranca("x1");
    const enviado = dataPtBr(HOJE - 20);
    expect(c.idioma).toBe("pt");
    expect(c.assunto).toBe(`Cobrança: pedido de dados pessoais sem resposta desde ${enviado}`);
    expect(c.corpo.split("\n")).toEqual([
      "À empresa Escavador,",
      "A/C encarregado de proteção de dados",
      "",
      `Em ${enviado}, enviei a vocês um pedido sobre os meus dados pessoais, com base na Lei Geral de Proteção de Dados (Lei nº 13.709/2018, LGPD). O prazo de resposta terminou e não recebi resposta completa.`,
      "",
      "Peço que atendam ao pedido em até 5 dias. Depois disso, vou registrar reclamação na ANPD, com a cópia do pedido e desta cobrança.",
      "",
      "Atenciosamente,",
      "Ana Beatriz Souza",
      "29/10/2026",
      "",
    ]);
    await expect(demo.cobranca("x404")).rejects.toEqual({ erro: "nao_existe", id: "x404" });
  });
});

describe("links, files and mail", () => {
  test("only https addresses are opened, in a new context without a way back", async () => {
    const open = vi.spyOn(window, "open").mockReturnValue(null);
    await demo.abrirLink("http://escavador.com/");
    await demo.abrirLink("javascript:alert(1)");
    expect(open).not.toHaveBeenCalled();
    await demo.abrirLink("https://www.escavador.com/");
    expect(open).toHaveBeenCalledWith("https://www.escavador.com/", "_blank", "noopener");
  });

  test("fixed paths for the report and the copy, in the current language", async () => {
    expect(await demo.salvarRelatorio("p1", "r.html")).toBe("C:\\Users\\ana\\Documents\\r.html");
    aplicarIdioma("de", false);
    expect(await demo.exportar()).toBe("C:\\Users\\ana\\Documents\\sorvanta-kopie.json");
    expect(await demo.importar()).toBe(true);
  });

  test("hoje of the sample is the UTC day", () => {
    expect(hoje()).toBe(HOJE);
  });
});

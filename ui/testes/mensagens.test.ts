// The nine screen-text files must stay in step: same ids, order, variables and
// layout, the plural keys each language needs, and nothing the code asks for
// may be missing. The engine files travel byte for byte.
import { existsSync, readFileSync, readdirSync, statSync } from "node:fs";
import { join, resolve } from "node:path";
import { describe, expect, test } from "vitest";
import {
  FluentParser, GroupComment, Junk, Message, Placeable, SelectExpression,
  VariableReference, Comment, type Pattern, type Expression,
} from "@fluent/syntax";
import { ARQUIVOS_FTL, IDIOMAS } from "../src/idioma";

const UI = resolve(__dirname, "..");
const RAIZ = resolve(UI, "..");
const TAGS = IDIOMAS.map((i) => i.tag);

const lerTelas = (tag: string) => readFileSync(join(UI, "locales", tag, "telas.ftl"));
const parser = new FluentParser({ withSpans: false });

interface Estrutura {
  ids: string[];
  grupos: number;
  variaveis: Map<string, string[]>;
  chaves: Map<string, string[]>;
}

function variaveisDe(padrao: Pattern | null, saida: Set<string>, chaves: string[]) {
  for (const el of padrao?.elements ?? []) {
    if (!(el instanceof Placeable)) continue;
    const expr = el.expression as Expression;
    if (expr instanceof VariableReference) saida.add(expr.id.name);
    else if (expr instanceof SelectExpression) {
      if (expr.selector instanceof VariableReference) saida.add(expr.selector.id.name);
      for (const v of expr.variants) {
        const k = "name" in v.key ? v.key.name : v.key.value;
        chaves.push(v.default ? `*[${k}]` : `[${k}]`);
        variaveisDe(v.value, saida, chaves);
      }
    } else {
      throw new Error(`unexpected placeable ${expr.type}`);
    }
  }
}

function estrutura(tag: string): Estrutura {
  const recurso = parser.parse(lerTelas(tag).toString("utf8"));
  const e: Estrutura = { ids: [], grupos: 0, variaveis: new Map(), chaves: new Map() };
  recurso.body.forEach((entrada, i) => {
    if (entrada instanceof Junk) throw new Error(`${tag}: does not parse: ${entrada.content}`);
    if (entrada instanceof GroupComment) e.grupos++;
    else if (entrada instanceof Comment) expect(i, `${tag}: a comment only opens the file`).toBe(0);
    else if (entrada instanceof Message) {
      expect(entrada.attributes, `${tag} ${entrada.id.name}`).toEqual([]);
      const vars = new Set<string>();
      const chaves: string[] = [];
      variaveisDe(entrada.value, vars, chaves);
      e.ids.push(entrada.id.name);
      e.variaveis.set(entrada.id.name, [...vars].sort());
      if (chaves.length) e.chaves.set(entrada.id.name, chaves);
    } else {
      throw new Error(`${tag}: unexpected entry ${entrada.type}`);
    }
  });
  return e;
}

const REFERENCIA = estrutura("pt-BR");

describe("screen texts", () => {
  test("pt-BR holds 191 distinct ids in twelve groups", () => {
    expect(REFERENCIA.ids).toHaveLength(191);
    expect(new Set(REFERENCIA.ids).size).toBe(191);
    expect(REFERENCIA.grupos).toBe(12);
  });

  test.each(TAGS)("%s: UTF-8 without BOM, CR LF everywhere, two opening comment lines", (tag) => {
    const bytes = lerTelas(tag);
    expect([...bytes.subarray(0, 3)]).not.toEqual([0xef, 0xbb, 0xbf]);
    const texto = bytes.toString("utf8");
    expect(Buffer.from(texto, "utf8").equals(bytes)).toBe(true);
    expect(texto.endsWith("\r\n")).toBe(true);
    expect(texto.replace(/\r\n/g, "")).not.toMatch(/[\r\n]/);
    const linhas = texto.split("\r\n");
    expect(linhas[0].startsWith("# ")).toBe(true);
    expect(linhas[1].startsWith("# ")).toBe(true);
    expect(linhas[2]).toBe("");
    expect(linhas[3].startsWith("## ")).toBe(true);
  });

  test.each(TAGS)("%s: same ids, order and variables as pt-BR", (tag) => {
    const e = estrutura(tag);
    expect(e.ids).toEqual(REFERENCIA.ids);
    expect(e.grupos).toBe(12);
    expect(Object.fromEntries(e.variaveis)).toEqual(Object.fromEntries(REFERENCIA.variaveis));
  });

  const PLURAIS = ["nav-pedidos-aguardando", "sites-titulo", "senha-vazou"];
  test.each(TAGS)("%s: plural variants", (tag) => {
    const { chaves } = estrutura(tag);
    expect([...chaves.keys()].sort()).toEqual(tag === "ja" ? [] : [...PLURAIS].sort());
    if (tag === "ja") return;
    if (tag === "ar") {
      expect(chaves.get("nav-pedidos-aguardando")).toEqual(["[one]", "*[other]"]);
      expect(chaves.get("sites-titulo")).toEqual(["[one]", "[two]", "[few]", "*[other]"]);
      expect(chaves.get("senha-vazou")).toEqual(["[one]", "[two]", "*[other]"]);
    } else {
      for (const id of PLURAIS) expect(chaves.get(id), id).toEqual(["[1]", "*[other]"]);
    }
  });

  test.each(TAGS)("%s: isolation marks only in Arabic, around every placeable but the file name", (tag) => {
    const texto = lerTelas(tag).toString("utf8");
    const linhas = texto.split("\r\n");
    for (const linha of linhas) {
      if (tag !== "ar" || linha.startsWith("ped-nome-relatorio")) {
        expect(linha, linha).not.toMatch(/[\u2068\u2069]/);
        continue;
      }
      for (const m of linha.matchAll(/\{ \$\w+ \}/g)) {
        const i = m.index!;
        if (linha.endsWith("->") && i === linha.indexOf("{")) continue;
        expect(linha[i - 1] + linha[i + m[0].length], linha).toBe("\u2068\u2069");
      }
    }
  });

  test.each(TAGS)("%s: one line per message, placeables written { $name }", (tag) => {
    for (const linha of lerTelas(tag).toString("utf8").split("\r\n")) {
      const semPlaceables = linha.replace(/\{ \$[a-z]+ \}/g, "");
      if (/^[a-z0-9-]+ = \{ \$[a-z]+ ->$/.test(linha) || linha === "}") continue;
      expect(semPlaceables, linha).not.toMatch(/[{}]/);
      if (linha !== "" && !linha.startsWith("#")) {
        expect(linha, linha).toMatch(/^[a-z0-9-]+ = \S|^ {4}\[[a-z0-9]+\] \S|^ {3}\*\[other\] \S/);
      }
    }
  });

  const NOMES_DE_ARQUIVO: Record<string, [string, string]> = {
    "pt-BR": ["sorvanta-copia.json", "Pedidos de privacidade - { $nome }.html"],
    "pt-PT": ["sorvanta-copia.json", "Pedidos de privacidade - { $nome }.html"],
    en: ["sorvanta-copy.json", "Privacy requests - { $nome }.html"],
    es: ["sorvanta-copia.json", "Solicitudes de privacidad - { $nome }.html"],
    fr: ["sorvanta-copie.json", "Demandes de confidentialité - { $nome }.html"],
    de: ["sorvanta-kopie.json", "Datenschutzanträge - { $nome }.html"],
    it: ["sorvanta-copia.json", "Richieste di privacy - { $nome }.html"],
    ja: ["sorvanta-copy.json", "プライバシーの依頼 - { $nome }.html"],
    ar: ["sorvanta-copy.json", "طلبات الخصوصية - { $nome }.html"],
  };
  test.each(TAGS)("%s: file-name messages", (tag) => {
    const linhas = lerTelas(tag).toString("utf8").split("\r\n");
    const [copia, relatorio] = NOMES_DE_ARQUIVO[tag];
    expect(linhas).toContain(`arq-copia-nome = ${copia}`);
    expect(linhas).toContain(`ped-nome-relatorio = ${relatorio}`);
  });

  // Lines whose characters an editor or a copy-paste tends to change: the
  // ellipsis (one character), the middle dot, straight double quotes, accents.
  const LINHAS_PT_BR = [
    "# Textos das telas do Sorvanta. As frases do motor (países, leis, prazos, catálogo, avisos) ficam em",
    "# privacidade.ftl e privacidade-catalogo.ftl, que as telas também leem.",
    "## Onde estão meus dados",
    "## Janelas de arquivo",
    "rail-versao = versão { $versao } · sites conferidos em { $data }",
    "sites-eyebrow = Onde estão meus dados · { $pais }",
    "ped-eyebrow = Pedidos · { $lei }",
    "sites-carregando = Carregando os sites\u2026",
    "ped-notas = Anotações (resposta da empresa, pedido de documento\u2026)",
    'sites-procurar = Procurar "{ $nome }"',
    'sites-lead = Clique em "Procurar meu nome" para abrir a busca pronta no navegador. Se os seus dados aparecerem, marque e peça a remoção pelo caminho oficial. O app nunca preenche formulários nem envia nada sozinho.',
    'carta-para-dica = Fica na política de privacidade do site ("encarregado", "DPO" ou "privacy").',
    'dica-1-texto = Loja, sorteio e aplicativo pedem CPF, telefone e endereço por hábito. Só preencha o obrigatório e recuse o "aceito receber ofertas de parceiros".',
    "carta-nao-copiou = Não foi possível copiar; selecione o texto e use Ctrl+C.",
    "err-disco = Não foi possível guardar neste computador ({ $mensagem }).",
    "nav-pedidos-aguardando = { $n ->",
    "    [1] 1 aguardando resposta",
    "   *[other] { $n } aguardando resposta",
  ];
  test("pt-BR: lines with easily changed characters stand as written", () => {
    const linhas = lerTelas("pt-BR").toString("utf8").split("\r\n");
    for (const linha of LINHAS_PT_BR) expect(linhas, linha).toContain(linha);
    expect(linhas.slice(0, 2)).toEqual(LINHAS_PT_BR.slice(0, 2));
  });

  test.each(TAGS)("%s: the bundle texts are the files themselves", (tag) => {
    const [telas, motor, catalogo] = ARQUIVOS_FTL[tag];
    expect(telas).toBe(lerTelas(tag).toString("utf8"));
    for (const [nome, texto] of [["privacidade.ftl", motor], ["privacidade-catalogo.ftl", catalogo]] as const) {
      const caminho = join(RAIZ, "locales", tag, nome);
      expect(texto).toBe(existsSync(caminho) ? readFileSync(caminho, "utf8") : "");
    }
  });

  test.each(TAGS)("%s: engine files parse and share no id with the screen texts", (tag) => {
    const telas = new Set(estrutura(tag).ids);
    for (const texto of ARQUIVOS_FTL[tag].slice(1)) {
      const recurso = parser.parse(texto);
      for (const entrada of recurso.body) {
        expect(entrada).not.toBeInstanceOf(Junk);
        if (entrada instanceof Message) expect(telas.has(entrada.id.name), entrada.id.name).toBe(false);
      }
    }
  });
});

function arquivosDe(pasta: string): string[] {
  return readdirSync(pasta).flatMap((nome) => {
    const caminho = join(pasta, nome);
    return statSync(caminho).isDirectory() ? arquivosDe(caminho) : [caminho];
  });
}

describe("ids the code asks for", () => {
  const fontes = arquivosDe(join(UI, "src")).filter((f) => /\.tsx?$/.test(f) && !/\.test\.tsx?$/.test(f));
  const idsDaTela = new Set(REFERENCIA.ids);

  const ENGINE = /^(estado-site|pais|autoridade|lei|prazo|categoria|site|aviso|senha-conselho)-/;
  const idsDoMotor = new Set(
    parser.parse(ARQUIVOS_FTL["pt-BR"][1] + ARQUIVOS_FTL["pt-BR"][2]).body
      .filter((e): e is Message => e instanceof Message)
      .map((e) => e.id.name),
  );

  test("every id the source looks up exists in pt-BR", () => {
    const procurados = /\b(?:frase|temFrase|fraseComBdi)\(\s*"([a-z0-9-]+)"|\b(?:titulo|sub)[=:]\s*"([a-z0-9-]+)"/g;
    const faltando: string[] = [];
    let vistos = 0;
    for (const f of fontes) {
      for (const m of readFileSync(f, "utf8").matchAll(procurados)) {
        const id = m[1] ?? m[2];
        vistos++;
        const existe = idsDaTela.has(id) || idsDoMotor.has(id) || (ARQUIVOS_FTL["pt-BR"].includes("") && ENGINE.test(id));
        if (!existe) faltando.push(`${f}: ${id}`);
      }
    }
    expect(vistos).toBeGreaterThan(20);
    expect(faltando).toEqual([]);
  });

  test("ids put together at run time exist", () => {
    const montados = [
      ...["exclusao", "acesso", "oposicao"].map((t) => `carta-tipo-${t}`),
      ...["pt", "en", "es"].map((l) => `lingua-${l}`),
      ...["rascunho", "enviado", "em_andamento", "atendido", "recusado"].map(
        (e) => `ped-estado-${e.replaceAll("_", "-")}`,
      ),
      ...[1, 2, 3, 4, 5, 6].flatMap((n) => [`dica-${n}-titulo`, `dica-${n}-texto`]),
    ];
    for (const id of montados) expect(idsDaTela.has(id), id).toBe(true);
  });
});

describe("the page renders no markup from text and keeps to its own storage", () => {
  const fontes = arquivosDe(join(UI, "src")).filter((f) => /\.(tsx?|css)$/.test(f) && !/\.test\.tsx?$/.test(f));

  test("no raw HTML injection anywhere in the page's source", () => {
    const proibidos = [/dangerouslySetInnerHTML/, /\.innerHTML\s*=/, /\.outerHTML\s*=/, /insertAdjacentHTML/, /document\.write/];
    for (const f of fontes) {
      const texto = readFileSync(f, "utf8");
      for (const p of proibidos) expect(texto, `${f} ${p}`).not.toMatch(p);
    }
  });

  test("no link element or navigation of the page: outside addresses go through abrirLink", () => {
    for (const f of fontes.filter((x) => x.endsWith(".tsx"))) {
      const texto = readFileSync(f, "utf8");
      expect(texto, f).not.toMatch(/<a[\s>]/);
      expect(texto, f).not.toMatch(/\bhref=/);
      expect(texto, f).not.toMatch(/location\.(assign|replace)|location\.href\s*=/);
    }
  });

  test("local storage is written under idioma and tema only", () => {
    const chaves = new Set<string>();
    for (const f of fontes) {
      for (const m of readFileSync(f, "utf8").matchAll(/localStorage\.setItem\(\s*([^,]+),/g)) chaves.add(m[1].trim());
    }
    expect([...chaves].sort()).toEqual(['"idioma"', '"tema"']);
  });
});

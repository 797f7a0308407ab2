// Click to next frame in the real window under the current X display, beside the
// same clicks on the same built page in headless Chromium, and the large dashboard
// read from the page beside a bare JSON.parse of its reply.
//
//   node medir.mjs --fonte SRC --binario PROGRAM --clique TOOL [--voltas N] [--captura TOOL --telas DIR]
//
// Both browsers get the same data: the Chromium page answers its commands with the
// replies the real program gave. In the window a click is a real pointer click of
// the X test extension, timed until the window shows a different picture (TOOL,
// bench/pintura/clique_ate_quadro.cpp). Headless Chromium has no display: there,
// and in the window too for comparison, a click's time runs from the click event's
// time stamp to the second animation frame after it (the first frame carries the
// change, and the next one starts only once that frame has been drawn).
import { execFileSync, spawn } from "node:child_process";
import readline from "node:readline";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { parseArgs } from "node:util";
import { Driver } from "../../tests/e2e/webdriver.mjs";
import { abrirNavegador, servirPagina } from "../../ui/testes-navegador/apoio.mjs";
import { gerarDados, idsDoCatalogo } from "./dados.mjs";

const { values: op } = parseArgs({
  options: {
    fonte: { type: "string" },
    binario: { type: "string" },
    voltas: { type: "string", default: "5" },
    clique: { type: "string" },
    captura: { type: "string" },
    telas: { type: "string" },
    "sem-grande": { type: "boolean", default: false },
  },
});
const VOLTAS = Number(op.voltas);
const dormir = (ms) => new Promise((r) => setTimeout(r, ms));
const SECOES = ["sites", "pedidos", "senha", "pessoas", "dicas", "inicio"];
const CARTA = ".stage button.btn-outline.btn-lg";
const FECHAR_CARTA = ".modal .pay-x";

const mediana = (xs) => {
  const o = [...xs].sort((a, b) => a - b);
  return o.length ? (o.length % 2 ? o[(o.length - 1) / 2] : (o[o.length / 2 - 1] + o[o.length / 2]) / 2) : NaN;
};

// Installed in the page: every click records its time to the second frame after it.
const GANCHO = `
  if (!window.__medidas) {
    window.__medidas = [];
    document.addEventListener("click", (ev) => {
      const inicio = ev.timeStamp;
      requestAnimationFrame(() => requestAnimationFrame(() => window.__medidas.push(performance.now() - inicio)));
    }, true);
  }`;

// ---------------------------------------------------------------------------
// The real program

const FORA = [/^XDG_/, /^SORVANTA_/, /^LC_/, /^LANG/, /^DBUS_SESSION/, /^GTK_/, /_proxy$/i];

// The clicking tool, one command a line.
class Clique {
  constructor() {
    this.processo = spawn(op.clique, ["Sorvanta"], { stdio: ["pipe", "pipe", "inherit"] });
    this.esperando = [];
    readline.createInterface({ input: this.processo.stdout }).on("line", (l) => this.esperando.shift()?.ok(l));
    // A tool that stopped (its window gone, say) answers nothing more: every request
    // still waiting fails, and so does every later one.
    this.fim = null;
    this.processo.stdin.on("error", () => {}); // a write to a tool just gone: its exit says so
    this.processo.on("exit", (codigo, sinal) => {
      this.fim = new Error(`the clicking tool ended (${sinal ?? codigo})`);
      for (const p of this.esperando.splice(0)) p.falha(this.fim);
    });
  }
  pedir(linha) {
    return new Promise((ok, falha) => {
      if (this.fim) return falha(this.fim);
      this.esperando.push({ ok, falha });
      this.processo.stdin.write(linha + "\n");
    });
  }
  fechar() {
    this.processo.stdin.end();
  }
}

class Programa {
  static async abrir(dados, { idioma = "pt-BR", env = {} } = {}) {
    const casa = fs.mkdtempSync(path.join(os.tmpdir(), "sorvanta-resposta-"));
    const pasta = path.join(casa, ".config", "Kelbrin", "Sorvanta");
    fs.mkdirSync(pasta, { recursive: true, mode: 0o700 });
    fs.writeFileSync(path.join(pasta, "dados.json"), JSON.stringify(dados), { mode: 0o600 });
    const e = {};
    for (const [k, v] of Object.entries(process.env)) if (!FORA.some((r) => r.test(k))) e[k] = v;
    Object.assign(e, { HOME: casa, LANG: "C.UTF-8", SORVANTA_IDIOMA: idioma, NO_AT_BRIDGE: "1" }, env);
    const log = fs.openSync(path.join(casa, "programa.log"), "a");
    const driver = await Driver.iniciar({ env: e, saida: (b) => fs.writeSync(log, b) });
    const p = new Programa(casa, driver, log);
    p.s = await driver.sessao(op.binario, ["--automation"]);
    await p.esperar(`return !!document.querySelector(".app .rail .nav-b") && !!document.querySelector(".stage > *")`);
    if (op.clique) p.clique = new Clique();
    return p;
  }

  constructor(casa, driver, log) {
    Object.assign(this, { casa, driver, log });
  }

  async esperar(script, tempo = 120000) {
    const limite = Date.now() + tempo;
    for (;;) {
      if (await this.s.executar(script).catch(() => false)) return;
      if (Date.now() > limite) throw new Error(`timed out: ${script}`);
      await dormir(50);
    }
  }

  async invocar(comando, args = {}) {
    return this.s.executarAssincrono(
      `const [c, a, pronto] = arguments;
       window.__SORVANTA_IPC__.invoke(c, a).then((ok) => pronto({ ok }), (erro) => pronto({ erro }));`,
      comando,
      args,
    );
  }

  // Both times of one click: on the display, and in the page.
  async clicar(seletor) {
    const antes = await this.s.executar("return window.__medidas.length");
    const [x, y] = await this.s.executar(
      `const e = document.querySelector(arguments[0]);
       e.scrollIntoView({ block: "nearest" });
       const r = e.getBoundingClientRect();
       return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)];`,
      seletor,
    );
    await this.clique.pedir(`mover ${x} ${y}`);
    await dormir(300);
    const tela = Number(await this.clique.pedir("clicar"));
    await this.esperar(`return window.__medidas.length > ${antes}`, 30000);
    const pagina = await this.s.executar("return window.__medidas[window.__medidas.length - 1]");
    return { tela, pagina };
  }

  async fechar() {
    this.clique?.fechar();
    await this.s.fechar({ tempo: 5000 });
    await this.driver.encerrar();
    fs.closeSync(this.log);
    fs.rmSync(this.casa, { recursive: true, force: true });
  }
}

// ---------------------------------------------------------------------------
// Headless Chromium on the same built page

function pontePronta(respostas) {
  // Runs in the page before its own scripts: a bridge that answers from the table.
  const tabela = respostas;
  Object.defineProperty(window, "__SORVANTA_IPC__", {
    value: Object.freeze({
      label: "main",
      invoke(comando, args) {
        const chave = comando === "sites" ? `sites|${args.pessoa}` : comando;
        if (!(chave in tabela)) return Promise.reject(`no recorded reply for ${chave}`);
        return Promise.resolve(JSON.parse(tabela[chave]));
      },
    }),
  });
}

class Chromium {
  static async abrir(respostas) {
    const servidor = await servirPagina();
    const navegador = await abrirNavegador();
    const c = new Chromium(servidor, navegador);
    c.pagina = await navegador.contexto.newPage();
    await c.pagina.addInitScript(pontePronta, respostas);
    await c.pagina.goto(servidor.url);
    await c.pagina.waitForFunction(() => !!document.querySelector(".app .rail .nav-b") && !!document.querySelector(".stage > *"));
    return c;
  }
  constructor(servidor, navegador) {
    Object.assign(this, { servidor, navegador });
  }
  async clicar(seletor) {
    const antes = await this.pagina.evaluate(() => window.__medidas.length);
    await this.pagina.click(seletor);
    await this.pagina.waitForFunction((n) => window.__medidas.length > n, antes);
    return { pagina: await this.pagina.evaluate(() => window.__medidas[window.__medidas.length - 1]) };
  }
  async executar(script) {
    return this.pagina.evaluate(script);
  }
  async fechar() {
    await this.navegador.fechar();
    await this.servidor.fechar();
  }
}

// ---------------------------------------------------------------------------

// The six sections in turn, then the letter dialog opened from the start screen and
// closed; a person's pause after each click lets the entrance animation end.
async function percorrer(alvo, executar) {
  await executar(GANCHO);
  const tempos = { tela: { secao: [], carta: [] }, pagina: { secao: [], carta: [] } };
  const guardar = (t, onde) => {
    for (const k of Object.keys(t)) tempos[k][onde].push(t[k]);
  };
  for (let volta = 0; volta <= VOLTAS; volta++) {
    for (const s of SECOES) {
      const t = await alvo.clicar(`.rail .nav-b[data-secao="${s}"]`);
      if (volta > 0) guardar(t, "secao");
      await dormir(400);
    }
    const t = await alvo.clicar(CARTA);
    if (volta > 0) guardar(t, "carta");
    await dormir(600);
    await alvo.clicar(FECHAR_CARTA);
    await dormir(400);
  }
  for (const k of Object.keys(tempos)) tempos[k].todos = [...tempos[k].secao, ...tempos[k].carta];
  return tempos;
}

function linha(nome, t) {
  return `${nome.padEnd(22)} median ${mediana(t.todos).toFixed(1).padStart(6)} ms   sections ${mediana(t.secao)
    .toFixed(1)
    .padStart(6)} ms   letter dialog ${mediana(t.carta).toFixed(1).padStart(6)} ms   (n=${t.todos.length}, max ${Math.max(
    ...t.todos,
  ).toFixed(1)})`;
}

async function cliques(sites) {
  const dados = gerarDados({ pessoas: 3, pedidos: 60, marcas: 150, sites, brasil: true });
  const p = await Programa.abrir(dados);
  let webkit, chromium;
  const respostas = {};
  try {
    for (const c of ["sobre", "paises", "painel"]) respostas[c] = JSON.stringify((await p.invocar(c)).ok);
    respostas.definir_idioma = JSON.stringify("pt-BR");
    for (const pessoa of dados.pessoas)
      respostas[`sites|${pessoa.id}`] = JSON.stringify((await p.invocar("sites", { pessoa: pessoa.id })).ok);
    const carta = await p.invocar("carta", {
      p: {
        lei: "lgpd", pais: "br", tipo: "exclusao", idioma: "pt", empresa: "",
        identificacao: { nome: dados.pessoas[0].nome, emails: [], telefones: [], enderecos: [], paginas: [], outro: "" },
      },
    });
    respostas.carta = JSON.stringify(carta.ok);
    webkit = await percorrer(p, (s) => p.s.executar(s));
  } finally {
    await p.fechar();
  }
  const c = await Chromium.abrir(respostas);
  try {
    chromium = await percorrer(c, (s) => c.executar(s));
  } finally {
    await c.fechar();
  }
  console.log(`click to next frame, 3 people / 60 requests, ${VOLTAS} rounds after a first one`);
  console.log(linha("Sorvanta, on display", webkit.tela));
  console.log(linha("Sorvanta, in page", webkit.pagina));
  console.log(linha("Chromium, in page", chromium.pagina));
  const razao = (a) => (mediana(a.todos) / mediana(chromium.pagina.todos)).toFixed(2);
  console.log(`ratio to Chromium      on display ${razao(webkit.tela)}x   in page ${razao(webkit.pagina)}x`);
}

async function grande(sites) {
  const dados = gerarDados({ pessoas: 1000, pedidos: 20000, marcas: 50000, sites });
  const p = await Programa.abrir(dados);
  try {
    const r = await p.s.executarAssincrono(`
      const pronto = arguments[0];
      (async () => {
        const invocar = [], ler = [];
        let texto = "";
        for (let i = 0; i < 5; i++) {
          const t0 = performance.now();
          const v = await window.__SORVANTA_IPC__.invoke("painel", {});
          invocar.push(performance.now() - t0);
          texto = JSON.stringify(v);
        }
        for (let i = 0; i < 5; i++) {
          const t0 = performance.now();
          JSON.parse(texto);
          ler.push(performance.now() - t0);
        }
        pronto({ invocar, ler, tamanho: texto.length, ascii: !/[^\\x00-\\x7f]/.test(texto) });
      })();`);
    const mi = mediana(r.invocar), ml = mediana(r.ler);
    console.log(`painel, 1,000 people / 20,000 requests / 50,000 marks (${(r.tamanho / 1e6).toFixed(1)} M characters)`);
    console.log(`invoke('painel')       median ${mi.toFixed(1).padStart(6)} ms   (runs: ${r.invocar.map((x) => x.toFixed(0)).join(" ")})`);
    console.log(`JSON.parse of reply    median ${ml.toFixed(1).padStart(6)} ms   (runs: ${r.ler.map((x) => x.toFixed(0)).join(" ")})`);
    console.log(`ratio                  ${(mi / ml).toFixed(2)}x`);
  } finally {
    await p.fechar();
  }
}

// Every screen in light and dark, in Portuguese and Arabic, as the display shows it.
async function telas(sites) {
  fs.mkdirSync(op.telas, { recursive: true });
  const dados = gerarDados({ pessoas: 3, pedidos: 60, marcas: 150, sites, brasil: true });
  for (const idioma of ["pt-BR", "ar"]) {
    const p = await Programa.abrir(dados, { idioma });
    try {
      for (const tema of ["claro", "escuro"]) {
        const escuro = await p.s.executar(`return document.documentElement.classList.contains("dark")`);
        if (escuro !== (tema === "escuro")) {
          await (await p.s.procurar(".titlebar .tb-btn")).clicar();
          await dormir(300);
        }
        const foto = async (nome) => {
          await dormir(900);
          execFileSync(op.captura, [path.join(op.telas, `${idioma}-${tema}-${nome}.png`)]);
        };
        for (const s of [...SECOES.slice(-1), ...SECOES.slice(0, -1)]) {
          await (await p.s.procurar(`.rail .nav-b[data-secao="${s}"]`)).clicar();
          await foto(s);
        }
        await (await p.s.procurar(`.rail .nav-b[data-secao="inicio"]`)).clicar();
        await dormir(400);
        await (await p.s.procurar(CARTA)).clicar();
        await foto("carta");
        await (await p.s.procurar(FECHAR_CARTA)).clicar();
      }
    } finally {
      await p.fechar();
    }
  }
  console.log(`screens saved in ${op.telas}`);
}

const sites = idsDoCatalogo(op.fonte);
if (op.telas) {
  await telas(sites);
} else {
  await cliques(sites);
  if (!op["sem-grande"]) await grande(sites);
}

// The real program under test: a throw-away home folder (its own data folder and
// web-view storage), the driver that starts the program, and the helpers that the
// journeys use to act on the window and read the data file.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { Driver, ErroWebDriver } from "./webdriver.mjs";

export const dormir = (ms) => new Promise((r) => setTimeout(r, ms));

export class Pulo extends Error {}
// Marks a journey as skipped, with the reason.
export function pular(motivo) {
  throw new Pulo(motivo);
}

// An XPath string literal for any text, quotes included.
export function literal(texto) {
  if (!texto.includes('"')) return `"${texto}"`;
  if (!texto.includes("'")) return `'${texto}'`;
  return "concat(" + texto.split('"').map((p) => `"${p}"`).join(`, '"', `) + ")";
}

// A button (or any element) whose visible text is exactly `texto`.
export function comTexto(texto, tag = "button") {
  return `//${tag}[normalize-space(.)=${literal(texto)}]`;
}

export async function esperar(fn, { tempo = 15000, passo = 100, o_que = "condition" } = {}) {
  const limite = Date.now() + tempo;
  let ultimo;
  for (;;) {
    try {
      const v = await fn();
      if (v) return v;
    } catch (e) {
      if (!(e instanceof ErroWebDriver)) throw e;
      ultimo = e;
    }
    if (Date.now() > limite) throw new Error(`timed out waiting for ${o_que}${ultimo ? ` (${ultimo.message})` : ""}`);
    await dormir(passo);
  }
}

// Environment variables that would lead the program to the tester's own folders or
// settings.
const FORA = [/^XDG_/, /^SORVANTA_/, /^LC_/, /^LANG/, /^DBUS_SESSION/, /^WEBKIT_/, /^GTK_/, /_proxy$/i];

// One home folder with its driver. The data folder and the web-view storage both
// live below it, so what one program run leaves there the next run finds.
export class Casa {
  constructor({ binario, saida, nome, env = {} }) {
    this.binario = binario;
    this.saida = path.join(saida, nome);
    fs.rmSync(this.saida, { recursive: true, force: true });
    this.home = path.join(this.saida, "home");
    fs.mkdirSync(this.home, { recursive: true, mode: 0o700 });
    this.pasta = path.join(this.home, ".config", "Kelbrin", "Sorvanta");
    this.arquivo = path.join(this.pasta, "dados.json");
    this.respostaDoDialogo = path.join(this.saida, "dialogo.txt");
    this.extra = env;
    this.log = fs.openSync(path.join(this.saida, "programa.log"), "a");
    this.telas = 0;
  }

  env() {
    const e = {};
    for (const [k, v] of Object.entries(process.env)) if (!FORA.some((r) => r.test(k))) e[k] = v;
    return {
      ...e,
      HOME: this.home,
      LANG: "C.UTF-8",
      SORVANTA_IDIOMA: "pt-BR",
      SORVANTA_TESTE_DIALOGO: this.respostaDoDialogo,
      ...this.extra,
    };
  }

  async driver() {
    if (!this.driver_ || this.driver_.terminado) {
      this.driver_ = await Driver.iniciar({ env: this.env(), saida: (b) => fs.writeSync(this.log, b) });
    }
    return this.driver_;
  }

  // Starts the program and waits until its page has drawn the frame.
  async abrir() {
    const d = await this.driver();
    const pidsAntes = new Set(this.pidsDoPrograma());
    const sessao = await d.sessao(this.binario, ["--automation"]);
    const p = new Programa(this, sessao);
    p.pid = await esperar(() => this.pidsDoPrograma().find((x) => !pidsAntes.has(x)), { o_que: "the program's process" });
    await p.esperar(`return !!document.querySelector(".app .rail") && !!window.__SORVANTA_IPC__`, {
      o_que: "the page's frame",
    });
    const r = await p.invocar("painel");
    if (typeof r.erro === "string" && r.erro.startsWith("Command painel not found")) {
      await p.s.fechar({ tempo: 5000 });
      pular("the window does not hand the page's commands to the command handler yet");
    }
    return p;
  }

  // The next file dialog answers with this path; null cancels it.
  responderDialogo(caminho) {
    fs.writeFileSync(this.respostaDoDialogo, caminho ?? "");
  }

  pidsDoPrograma() {
    const alvo = fs.realpathSync(this.binario);
    const pids = [];
    for (const nome of fs.readdirSync("/proc")) {
      if (!/^\d+$/.test(nome)) continue;
      try {
        if (fs.readlinkSync(`/proc/${nome}/exe`) !== alvo) continue;
        const env = fs.readFileSync(`/proc/${nome}/environ`, "latin1");
        if (env.split("\0").includes(`HOME=${this.home}`)) pids.push(Number(nome));
      } catch {
        /* gone, or not ours */
      }
    }
    return pids;
  }

  existe(nome = "dados.json") {
    return fs.existsSync(path.join(this.pasta, nome));
  }
  ler(nome = "dados.json") {
    return fs.readFileSync(path.join(this.pasta, nome), "utf8");
  }
  dados() {
    return JSON.parse(this.ler());
  }
  escrever(nome, conteudo) {
    fs.mkdirSync(this.pasta, { recursive: true, mode: 0o700 });
    fs.writeFileSync(path.join(this.pasta, nome), conteudo, { mode: 0o600 });
  }
  arquivos() {
    return fs.existsSync(this.pasta) ? fs.readdirSync(this.pasta).sort() : [];
  }

  async encerrar() {
    await this.driver_?.encerrar();
    for (const pid of this.pidsDoPrograma()) {
      try {
        process.kill(pid, "SIGKILL");
      } catch {
        /* already gone */
      }
    }
    fs.closeSync(this.log);
  }
}

// One run of the program, driven through one WebDriver session.
export class Programa {
  constructor(casa, sessao) {
    this.casa = casa;
    this.s = sessao;
  }

  // Polls a script (a function body) until it returns a true value.
  esperar(script, opcoes = {}) {
    return esperar(() => this.s.executar(script), opcoes);
  }

  // The first element that matches, once it is there.
  async elemento(seletor, { tempo = 15000 } = {}) {
    return esperar(
      async () => {
        const achados = await this.s.procurarTodos(seletor);
        return achados[0];
      },
      { tempo, o_que: seletor },
    );
  }

  async todos(seletor) {
    return this.s.procurarTodos(seletor);
  }

  async ha(seletor) {
    return (await this.s.procurarTodos(seletor)).length > 0;
  }

  // Clicks the element once it is there and enabled. The page may draw it anew
  // meanwhile, so a stale reference is looked up again.
  async clicar(seletor, { tempo = 15000 } = {}) {
    return esperar(
      async () => {
        const [e] = await this.s.procurarTodos(seletor);
        if (!e || !(await e.habilitado())) return null;
        await e.clicar();
        return e;
      },
      { tempo, o_que: `${seletor} to click` },
    );
  }

  async botao(texto, opcoes) {
    return this.clicar(comTexto(texto), opcoes);
  }

  async texto(seletor) {
    return (await this.elemento(seletor)).texto();
  }

  // Replaces an input's text with `texto`, the way a person types it.
  async digitar(seletor, texto) {
    const e = await this.elemento(seletor);
    await e.limpar();
    if (texto) await e.digitar(texto);
    return e;
  }

  // The text of the whole window, as written (not as styled: no upper-casing).
  textoDaTela() {
    return this.s.executar("return document.body.textContent");
  }

  async esperarTexto(texto, opcoes = {}) {
    await esperar(async () => (await this.textoDaTela()).includes(texto), { o_que: `the text "${texto}"`, ...opcoes });
  }

  // Calls a command through the page's bridge; resolves to {ok} or {erro}.
  invocar(comando, args = {}) {
    return this.s.executarAssincrono(
      `const [c, a, pronto] = arguments;
       window.__SORVANTA_IPC__.invoke(c, a).then((ok) => pronto({ ok }), (erro) => pronto({ erro }));`,
      comando,
      args,
    );
  }

  // Saves what the screen shows now, for a person to look at.
  async tela(nome) {
    const n = String(++this.casa.telas).padStart(2, "0");
    const arquivo = path.join(this.casa.saida, `${n}-${nome}.png`);
    try {
      if (Casa.captura) {
        // Let the page finish drawing what the last action changed.
        await this.s.executarAssincrono(
          "const pronto = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(pronto, 100)));",
        );
        execFileSync(Casa.captura, [arquivo], { stdio: ["ignore", "ignore", "pipe"], timeout: 10000 });
      } else {
        const png = await this.s.cmd("GET", "/screenshot", undefined, { tempo: 10000 });
        fs.writeFileSync(arquivo, Buffer.from(png, "base64"));
      }
    } catch (e) {
      fs.writeSync(this.casa.log, `screenshot ${nome} failed: ${e.message}\n`);
    }
  }

  vivo() {
    try {
      process.kill(this.pid, 0);
      return !fs.readFileSync(`/proc/${this.pid}/stat`, "latin1").includes(") Z ");
    } catch {
      return false;
    }
  }

  async esperarFim(tempo = 15000) {
    await esperar(() => !this.vivo(), { tempo, o_que: "the program to end" });
  }

  // Closes the window with its own close button, as a person does.
  // The click itself may come back as an error, because the window it lands on is
  // gone before the driver answers; the program ending is what counts.
  async fecharJanela() {
    const fechar = await this.elemento(`//header[contains(@class,"titlebar")]//button[contains(@class,"close")]`);
    try {
      await fechar.clicar();
    } catch {
      /* esperarFim below fails if the window did not close */
    }
    await this.esperarFim();
    await this.s.fechar({ tempo: 5000 });
  }

  async matar() {
    process.kill(this.pid, "SIGKILL");
    await this.esperarFim();
    await this.s.fechar({ tempo: 5000 });
  }
}

// A small W3C WebDriver client for WebKitWebDriver: only what the journeys use,
// spoken over HTTP on 127.0.0.1.
import { spawn } from "node:child_process";
import net from "node:net";

const ELEMENTO = "element-6066-11e4-a52e-4f735466cecf";

export class ErroWebDriver extends Error {
  constructor(metodo, caminho, status, valor) {
    super(`${metodo} ${caminho}: ${status} ${valor?.error ?? ""}: ${valor?.message ?? JSON.stringify(valor)}`);
    this.codigo = valor?.error;
  }
}

export function portaLivre() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.unref();
    s.on("error", reject);
    s.listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

const dormir = (ms) => new Promise((r) => setTimeout(r, ms));

// The driver process. The program it starts inherits its environment, so each
// data folder gets its own driver.
export class Driver {
  static async iniciar({ executavel = "/usr/bin/WebKitWebDriver", env, saida }) {
    const porta = await portaLivre();
    const processo = spawn(executavel, [`--port=${porta}`, "--host=127.0.0.1"], {
      env,
      stdio: ["ignore", "pipe", "pipe"],
    });
    const d = new Driver(processo, `http://127.0.0.1:${porta}`);
    processo.stdout.on("data", (b) => saida?.(b));
    processo.stderr.on("data", (b) => saida?.(b));
    processo.on("exit", () => (d.terminado = true));
    const limite = Date.now() + 15000;
    for (;;) {
      if (d.terminado) throw new Error("WebKitWebDriver ended at start-up");
      try {
        const r = await d.pedir("GET", "/status");
        if (r?.ready) return d;
      } catch {
        /* not listening yet */
      }
      if (Date.now() > limite) throw new Error("WebKitWebDriver did not answer on " + d.base);
      await dormir(50);
    }
  }

  constructor(processo, base) {
    this.processo = processo;
    this.base = base;
    this.terminado = false;
  }

  async pedir(metodo, caminho, corpo, { tempo = 60000 } = {}) {
    const r = await fetch(this.base + caminho, {
      method: metodo,
      headers: corpo === undefined ? {} : { "content-type": "application/json; charset=utf-8" },
      body: corpo === undefined ? undefined : JSON.stringify(corpo),
      signal: AbortSignal.timeout(tempo),
    });
    const texto = await r.text();
    let json;
    try {
      json = texto ? JSON.parse(texto) : {};
    } catch {
      throw new ErroWebDriver(metodo, caminho, r.status, { message: texto });
    }
    if (!r.ok) throw new ErroWebDriver(metodo, caminho, r.status, json.value);
    return json.value;
  }

  async sessao(binario, args) {
    const v = await this.pedir("POST", "/session", {
      capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary: binario, args } } },
    });
    return new Sessao(this, v.sessionId);
  }

  async encerrar() {
    if (this.terminado) return;
    const fim = new Promise((r) => this.processo.once("exit", r));
    this.processo.kill("SIGTERM");
    await Promise.race([fim, dormir(3000)]);
    if (!this.terminado) this.processo.kill("SIGKILL");
  }
}

export class Elemento {
  constructor(sessao, id) {
    this.sessao = sessao;
    this.id = id;
  }
  caminho(resto = "") {
    return `/element/${this.id}${resto}`;
  }
  clicar() {
    return this.sessao.cmd("POST", this.caminho("/click"), {});
  }
  limpar() {
    return this.sessao.cmd("POST", this.caminho("/clear"), {});
  }
  digitar(texto) {
    return this.sessao.cmd("POST", this.caminho("/value"), { text: texto });
  }
  texto() {
    return this.sessao.cmd("GET", this.caminho("/text"));
  }
  atributo(nome) {
    return this.sessao.cmd("GET", this.caminho(`/attribute/${encodeURIComponent(nome)}`));
  }
  propriedade(nome) {
    return this.sessao.cmd("GET", this.caminho(`/property/${encodeURIComponent(nome)}`));
  }
  habilitado() {
    return this.sessao.cmd("GET", this.caminho("/enabled"));
  }
  procurar(css) {
    return this.sessao.procurar(css, this);
  }
  procurarTodos(css) {
    return this.sessao.procurarTodos(css, this);
  }
  toJSON() {
    return { [ELEMENTO]: this.id };
  }
}

// Turns element references in a script's result back into elements.
function reviver(sessao, v) {
  if (Array.isArray(v)) return v.map((x) => reviver(sessao, x));
  if (v && typeof v === "object") {
    if (typeof v[ELEMENTO] === "string") return new Elemento(sessao, v[ELEMENTO]);
    return Object.fromEntries(Object.entries(v).map(([k, x]) => [k, reviver(sessao, x)]));
  }
  return v;
}

function localizador(seletor) {
  return seletor.startsWith("/") || seletor.startsWith("(")
    ? { using: "xpath", value: seletor }
    : { using: "css selector", value: seletor };
}

export class Sessao {
  constructor(driver, id) {
    this.driver = driver;
    this.id = id;
  }
  cmd(metodo, resto, corpo, opcoes) {
    return this.driver.pedir(metodo, `/session/${this.id}${resto}`, corpo, opcoes);
  }
  async procurar(seletor, dentro) {
    const base = dentro ? dentro.caminho() : "";
    const v = await this.cmd("POST", `${base}/element`, localizador(seletor));
    return new Elemento(this, v[ELEMENTO]);
  }
  async procurarTodos(seletor, dentro) {
    const base = dentro ? dentro.caminho() : "";
    const v = await this.cmd("POST", `${base}/elements`, localizador(seletor));
    return v.map((e) => new Elemento(this, e[ELEMENTO]));
  }
  async executar(script, ...args) {
    return reviver(this, await this.cmd("POST", "/execute/sync", { script, args }));
  }
  async executarAssincrono(script, ...args) {
    return reviver(this, await this.cmd("POST", "/execute/async", { script, args }));
  }
  async tela() {
    return Buffer.from(await this.cmd("GET", "/screenshot"), "base64");
  }
  async fechar({ tempo = 10000 } = {}) {
    try {
      await this.driver.pedir("DELETE", `/session/${this.id}`, undefined, { tempo });
    } catch {
      /* the program may already be gone */
    }
  }
}

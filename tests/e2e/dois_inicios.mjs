// Two starts of the program on one data folder, as real processes. The second
// start is watched through strace: which files it opens, and in what order, says
// whether it read the data before it held the folder.
//
// The journeys run as the `dois_inicios` group of executar.mjs, in one home folder.
import assert from "node:assert/strict";
import { execFileSync, spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { esperar, Programa, pular } from "./programa.mjs";
import { Driver } from "./webdriver.mjs";

function pessoa(nome) {
  return { id: "", nome, outros_nomes: [], emails: [], telefones: [], enderecos: [], pais: "br" };
}

async function salvar(p, nome) {
  const r = await p.invocar("salvar_pessoa", { pessoa: pessoa(nome) });
  assert.ok(!r.erro, `saving ${nome}: ${JSON.stringify(r.erro)}`);
}

const nomes = (dados) => dados.pessoas.map((x) => x.nome).sort();

// Without a working strace the journey cannot watch what it checks: it is skipped,
// and the group then reports itself skipped rather than passed.
function exigirStrace() {
  if (spawnSync("strace", ["-V"]).status !== 0) pular("strace is not installed");
  if (spawnSync("strace", ["-qq", "-o", "/dev/null", "true"]).status !== 0) pular("strace cannot trace here (no ptrace?)");
}

// The lines of an strace log, and where in it the folder's lock call and the first
// opening of the data file stand (-1 when absent). The data file is opened by its
// path, or (as the program does) by its name in the data folder held open, which
// strace -y shows as the descriptor's path.
function registro(arquivo, casa) {
  const linhas = fs.readFileSync(arquivo, "utf8").split("\n");
  const trava = linhas.findIndex((l) => l.startsWith("flock(") && l.includes(casa.pasta));
  const dados = linhas.findIndex((l) => l.includes(`"${casa.arquivo}`) || l.includes(`${casa.pasta}>, "dados.json`));
  return { linhas, trava, dados };
}

// The strace that writes `log`.
function pidDoStrace(log) {
  for (const nome of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(nome)) continue;
    try {
      const argv = fs.readFileSync(`/proc/${nome}/cmdline`, "utf8").split("\0");
      if (path.basename(argv[0]) === "strace" && argv.includes(log)) return Number(nome);
    } catch {
      /* gone */
    }
  }
  throw new Error(`no strace writes ${log}`);
}

// While one program runs, a second start on the same folder, with a session
// bus where the first is not registered (it runs under automation): nobody
// answers, and once the wait is over it says so, ends with 1, and never opened the
// data file.
export async function segundoInicioNaoLe({ casa, bus }) {
  exigirStrace();
  const a = await casa.abrir();
  await salvar(a, "Antes");
  const log = path.join(casa.saida, "segundo-inicio.strace");
  const r = spawnSync("strace", ["-o", log, "-y", "-e", "trace=openat,flock", casa.binario], {
    env: { ...casa.env(), DBUS_SESSION_BUS_ADDRESS: bus },
    encoding: "utf8",
    timeout: 60000,
  });
  assert.equal(r.status, 1, `second start: status ${r.status}, signal ${r.signal}, ${r.stderr}`);
  assert.match(r.stderr, /^o Sorvanta já está aberto, mas não responde$/m);
  const { linhas, trava, dados } = registro(log, casa);
  assert.ok(trava >= 0, "the second start asked for the folder's lock");
  assert.match(linhas[trava], /EAGAIN|EWOULDBLOCK/, "and found it taken");
  assert.equal(dados, -1, `the second start opened the data file: ${linhas[dados]}`);
  assert.deepEqual(nomes(casa.dados()), ["Antes"]);
  await a.fecharJanela();
}

// The race a late lock loses: B starts while A runs and is held at its lock call
// (strace delays the call, and is itself stopped until A has ended, however long
// that takes); meanwhile A saves "Depois" and quits. B must then load "Depois", so
// its own save keeps it. Had B read the data before its lock, it would hold the
// data from before "Depois" and its save would drop it.
export async function travaAntesDosDados({ casa }) {
  exigirStrace();
  const a = await casa.abrir();
  await salvar(a, "Antes");

  const log = path.join(casa.saida, "corrida.strace");
  const sobStrace = path.join(casa.saida, "sob-strace.sh");
  fs.writeFileSync(
    sobStrace,
    `#!/bin/sh\nexec strace -o '${log}' -y -e trace=openat,flock ` +
      `-e inject=flock:delay_enter=8000000:when=1 -- '${casa.binario}' "$@"\n`,
    { mode: 0o755 },
  );
  const driver = await Driver.iniciar({ env: casa.env(), saida: (b) => fs.writeSync(casa.log, b) });
  try {
    const sessao = driver.sessao(sobStrace, ["--automation"]);
    sessao.catch(() => {});
    await esperar(() => fs.existsSync(log) && registro(log, casa).trava >= 0, {
      tempo: 30000,
      o_que: "the second start to reach its lock",
    });
    const strace = pidDoStrace(log);
    process.kill(strace, "SIGSTOP");
    try {
      await salvar(a, "Depois");
      await a.fecharJanela();
    } finally {
      process.kill(strace, "SIGCONT");
    }

    const b = new Programa(casa, await sessao);
    b.pid = casa.pidsDoPrograma()[0];
    const r = await b.invocar("painel");
    assert.deepEqual(nomes(r.ok.dados), ["Antes", "Depois"], "B loaded what A saved before quitting");
    await salvar(b, "Mais tarde");
    assert.deepEqual(nomes(casa.dados()), ["Antes", "Depois", "Mais tarde"]);
    await b.fecharJanela();

    const { linhas, trava, dados } = registro(log, casa);
    assert.match(linhas[trava], /= 0 \(DELAYED\)/, "B took the lock once A had ended");
    assert.ok(dados > trava, `B opened the data file before its lock (line ${dados + 1}, lock on ${trava + 1})`);
  } finally {
    await driver.encerrar();
  }
}

// On a desktop with a session bus, where the first program is registered: a second
// start brings its window back to the front (here: maps it again after it was
// taken off the screen), ends with 0 and never opens the data file.
export async function segundoInicioTrazAJanela({ casa, bus }) {
  exigirStrace();
  const env = { ...casa.env(), DBUS_SESSION_BUS_ADDRESS: bus };
  const a = spawn(casa.binario, [], { env, stdio: ["ignore", casa.log, casa.log] });
  try {
    // Its own windows only: a journey that failed earlier may have left one open.
    const procurar = (...opcoes) =>
      spawnSync("xdotool", ["search", "--all", ...opcoes, "--pid", String(a.pid), "--name", "^Sorvanta$"], {
        encoding: "utf8",
        timeout: 60000,
      })
        .stdout.split("\n")
        .filter(Boolean);
    // Searched again and again rather than with --sync: xdotool's search ends with an
    // X error when a window it looks at goes away meanwhile, as GTK's short-lived
    // windows do while it starts.
    const janela = await esperar(() => procurar("--onlyvisible")[0], { tempo: 60000, o_que: "the first program's window" });
    execFileSync("xdotool", ["windowunmap", "--sync", janela]);
    assert.deepEqual(procurar("--onlyvisible"), [], "the window is off the screen");

    const log = path.join(casa.saida, "segundo-inicio-no-bus.strace");
    const r = spawnSync("strace", ["-o", log, "-y", "-e", "trace=openat,flock", casa.binario], {
      env,
      encoding: "utf8",
      timeout: 60000,
    });
    assert.equal(r.status, 0, `second start: status ${r.status}, signal ${r.signal}, ${r.stderr}`);
    const { linhas, dados } = registro(log, casa);
    assert.equal(dados, -1, `the second start opened the data file: ${linhas[dados]}`);
    await esperar(() => procurar("--onlyvisible").includes(janela), { o_que: "the first window back on the screen" });
    assert.equal(procurar("--onlyvisible").length, 1, "one window");
    assert.equal(a.exitCode, null, "the first program still runs");
  } finally {
    a.kill("SIGTERM");
  }
}

// The folder a running program holds is the folder it writes. Renamed while A runs,
// a second start B at the old name finds a fresh folder and starts empty; from then
// on A's saves go to the moved folder and B's to the new one, neither over the
// other's. Removed, A's saves fail with the system's text and make nothing anywhere.
export async function pastaMovidaRecebeOsSalvamentos({ casa }) {
  const a = await casa.abrir();
  await salvar(a, "Antes");
  const movida = `${casa.pasta}-movida`;
  fs.renameSync(casa.pasta, movida);
  const lerMovida = () => JSON.parse(fs.readFileSync(path.join(movida, "dados.json"), "utf8"));

  const driver = await Driver.iniciar({ env: casa.env(), saida: (x) => fs.writeSync(casa.log, x) });
  try {
    const antes = new Set(casa.pidsDoPrograma());
    const b = new Programa(casa, await driver.sessao(casa.binario, ["--automation"]));
    b.pid = await esperar(() => casa.pidsDoPrograma().find((x) => !antes.has(x)), { o_que: "the second program" });
    await b.esperar("return !!window.__SORVANTA_IPC__", { o_que: "the second program's page" });
    assert.deepEqual(nomes((await b.invocar("painel")).ok.dados), [], "B found a fresh folder");

    await salvar(a, "A depois");
    await salvar(b, "B 1");
    assert.deepEqual(nomes(casa.dados()), ["B 1"], "the folder at the old name holds B's saves alone");
    assert.deepEqual(nomes(lerMovida()), ["A depois", "Antes"], "A's saves went to the folder it holds");
    assert.deepEqual(nomes(JSON.parse(fs.readFileSync(path.join(movida, "dados.json.bak"), "utf8"))), ["Antes"]);

    fs.rmSync(movida, { recursive: true });
    const r = await a.invocar("salvar_pessoa", { pessoa: pessoa("Sem pasta") });
    assert.deepEqual(r.erro, { erro: "disco", mensagem: "No such file or directory (os error 2)" });
    assert.equal(fs.existsSync(movida), false, "nothing made where the folder was");
    assert.deepEqual(nomes((await a.invocar("painel")).ok.dados), ["A depois", "Antes"], "A's data as they were");
    assert.deepEqual(nomes(casa.dados()), ["B 1"]);
    await b.fecharJanela();
  } finally {
    await driver.encerrar();
  }
  await a.fecharJanela();
}

// On a file system without locks (every lock call fails with ENOLCK) the program
// starts all the same, and says in one line that nothing keeps a second one off.
export async function semTravasAvisa({ casa }) {
  exigirStrace();
  const p = spawn("strace", ["-f", "-qq", "-o", "/dev/null", "-e", "trace=flock", "-e", "inject=flock:error=ENOLCK",
    casa.binario], { env: casa.env(), stdio: ["ignore", casa.log, "pipe"], detached: true });
  let saida = "";
  p.stderr.on("data", (b) => (saida += b));
  try {
    await esperar(() => saida.includes("\n"), { tempo: 30000, o_que: "the program's first line" });
    assert.equal(p.exitCode, null, `the program ended: ${saida}`);
    assert.equal(
      saida.split("\n")[0],
      `o Sorvanta não pôde travar a pasta de dados ${casa.pasta}: o sistema de arquivos não tem travas, e outro ` +
        "Sorvanta aberto nela gravaria por cima deste",
    );
  } finally {
    process.kill(-p.pid, "SIGKILL");
  }
}

// A session bus of its own for the group, so that nothing reaches the tester's.
export async function abrirBus(saida) {
  if (spawnSync("dbus-daemon", ["--version"]).status !== 0) pular("dbus-daemon is not installed");
  const d = spawn("dbus-daemon", ["--session", "--nofork", "--print-address=1"], {
    stdio: ["ignore", "pipe", fs.openSync(path.join(saida, "dbus.log"), "a")],
  });
  const endereco = await new Promise((resolve, reject) => {
    let texto = "";
    d.stdout.on("data", (b) => {
      texto += b;
      if (texto.includes("\n")) resolve(texto.trim());
    });
    d.on("exit", (c) => reject(new Error(`dbus-daemon ended: ${c}`)));
  });
  return { endereco, fechar: () => d.kill("SIGTERM") };
}

// Runs one group of journeys against the real program under the current X display.
//
//   node executar.mjs --fonte SRC --binario PROGRAM --saida DIR GROUP
//   node executar.mjs ... --construcao DIR [--cmake -DX=Y ...] senha
//
// Exit status: 1 on a failure, else 77 when any journey of the group was skipped
// (ctest then reports the group skipped: not all of it ran), else 0.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { parseArgs } from "node:util";
import { autoridade, ServidorDeFaixas, sha1 } from "./faixas.mjs";
import * as dois from "./dois_inicios.mjs";
import { CASOS_DE_IDIOMA } from "./idioma_inicial.mjs";
import * as j from "./jornadas.mjs";
import { Casa, esperar, Pulo, pular } from "./programa.mjs";
import { prepararTextos, texto as t } from "./textos.mjs";
import { soTeclado } from "./teclado.mjs";

const { values: op, positionals } = parseArgs({
  options: {
    fonte: { type: "string" },
    binario: { type: "string" },
    captura: { type: "string" },
    saida: { type: "string" },
    construcao: { type: "string" },
    cmake: { type: "string", multiple: true, default: [] },
    vezes: { type: "string", default: "50" },
  },
  allowPositionals: true,
});

const resultados = [];

async function jornada(nome, fn, depende = []) {
  const falhou = depende.find((d) => resultados.find((r) => r.nome === d)?.estado !== "ok");
  if (falhou) {
    resultados.push({ nome, estado: "pulada", motivo: `needs ${falhou}` });
    console.log(`SKIP ${nome}: needs ${falhou}`);
    return;
  }
  const inicio = Date.now();
  console.log(`---- ${nome}`);
  try {
    await fn();
    resultados.push({ nome, estado: "ok" });
    console.log(`ok   ${nome} (${((Date.now() - inicio) / 1000).toFixed(1)} s)`);
  } catch (e) {
    if (e instanceof Pulo) {
      resultados.push({ nome, estado: "pulada", motivo: e.message });
      console.log(`SKIP ${nome}: ${e.message}`);
    } else {
      resultados.push({ nome, estado: "falhou" });
      console.log(`FAIL ${nome}: ${e.stack ?? e}`);
    }
  }
}

// Takes a screenshot and keeps going when a journey fails, so the state on the
// screen can be looked at.
async function comFoto(ctx, nome, fn) {
  try {
    await fn(ctx);
  } catch (e) {
    await ctx.p?.tela(`falha-${nome}`);
    throw e;
  }
}

const GRUPOS = {
  // One home folder and one program run for the everyday journeys; the last one
  // restarts the program.
  async jornadas() {
    const casa = new Casa({ binario: op.binario, saida: op.saida, nome: "jornadas" });
    const ctx = { casa };
    try {
      await jornada("abrir", async () => (ctx.p = await casa.abrir()));
      await jornada("1-primeira-vez", () => comFoto(ctx, "primeira-vez", j.primeiraVez), ["abrir"]);
      await jornada("2-sites", () => comFoto(ctx, "sites", j.sites), ["1-primeira-vez"]);
      await jornada("4-relatorio", () => comFoto(ctx, "relatorio", j.relatorio), ["2-sites"]);
      await jornada("5-copia", () => comFoto(ctx, "copia", j.copia), ["2-sites"]);
      await jornada("3-lembretes", () => comFoto(ctx, "lembretes", j.lembretes), ["1-primeira-vez"]);
      await jornada("6-idioma-e-tema", () => comFoto(ctx, "idioma-e-tema", j.idiomaETema), ["3-lembretes"]);
      await ctx.p?.s.fechar({ tempo: 5000 });
    } finally {
      await casa.encerrar();
    }
  },

  // A first start done with the keyboard alone.
  async teclado() {
    const casa = new Casa({ binario: op.binario, saida: op.saida, nome: "teclado" });
    const ctx = { casa };
    try {
      await jornada("abrir", async () => (ctx.p = await casa.abrir()));
      await jornada("so-teclado", () => comFoto(ctx, "so-teclado", soTeclado), ["abrir"]);
      await ctx.p?.s.fechar({ tempo: 5000 });
    } finally {
      await casa.encerrar();
    }
  },

  // The first start's language, from the environment that start-up reads.
  async idioma_inicial() {
    for (const caso of CASOS_DE_IDIOMA) {
      const casa = new Casa({ binario: op.binario, saida: op.saida, nome: `idioma-${caso.nome}`, env: caso.env });
      const ctx = { casa };
      try {
        await jornada(caso.nome, () => comFoto(ctx, caso.nome, caso.teste));
      } finally {
        await casa.encerrar();
      }
    }
  },

  // Two starts on one data folder, each journey in a home folder of its own; a
  // session bus of the group's own for the second start to find.
  async dois_inicios() {
    const casas = [];
    const casa = (nome) => (casas.push(new Casa({ binario: op.binario, saida: op.saida, nome })), casas.at(-1));
    let bus;
    try {
      await jornada("bus", async () => (bus = await dois.abrirBus(op.saida)));
      await jornada("segundo-inicio-nao-le", () =>
        dois.segundoInicioNaoLe({ casa: casa("segundo-inicio-nao-le"), bus: bus.endereco }), ["bus"]);
      await jornada("trava-antes-dos-dados", () => dois.travaAntesDosDados({ casa: casa("trava-antes-dos-dados") }));
      await jornada("pasta-movida", () => dois.pastaMovidaRecebeOsSalvamentos({ casa: casa("pasta-movida") }));
      await jornada("sem-travas-avisa", () => dois.semTravasAvisa({ casa: casa("sem-travas-avisa") }));
      await jornada("segundo-inicio-traz-a-janela", () =>
        dois.segundoInicioTrazAJanela({ casa: casa("segundo-inicio-traz-a-janela"), bus: bus.endereco }), ["bus"]);
    } finally {
      bus?.fechar();
      for (const c of casas) await c.encerrar();
    }
  },

  async recuperacao() {
    const casa = new Casa({ binario: op.binario, saida: op.saida, nome: "recuperacao" });
    try {
      const ctx = { casa };
      await jornada("8-recuperacao", () => comFoto(ctx, "recuperacao", j.recuperacao));
    } finally {
      await casa.encerrar();
    }
  },

  // Two data folders killed side by side share the kills between them: the same
  // count in half the time.
  async queda() {
    const vezes = Number(op.vezes);
    const semente = Number(process.env.SORVANTA_E2E_SEMENTE ?? Date.now() % 1e9);
    const casas = [1, 2].map((n) => new Casa({ binario: op.binario, saida: op.saida, nome: `queda-${n}` }));
    try {
      await jornada("9-queda", () =>
        Promise.all(
          casas.map((casa, i) =>
            j.queda({ casa, semente: semente + i, vezes: Math.floor(vezes / 2) + (i < vezes % 2 ? 1 : 0) }),
          ),
        ),
      );
    } finally {
      await Promise.all(casas.map((c) => c.encerrar()));
    }
  },

  async senha() {
    const pasta = op.construcao;
    const certificados = autoridade(path.join(pasta, "autoridade"));
    const servidor = new ServidorDeFaixas(certificados);
    const arquivoDaPorta = path.join(pasta, "porta");
    let porta = fs.existsSync(arquivoDaPorta) ? Number(fs.readFileSync(arquivoDaPorta, "utf8")) : 0;
    try {
      porta = await servidor.escutar(porta);
    } catch {
      porta = await servidor.escutar(0);
    }
    fs.writeFileSync(arquivoDaPorta, String(porta));

    let binario;
    await jornada("construir", async () => {
      const url = `https://127.0.0.1:${porta}/range/`;
      execFileSync("cmake", ["-S", op.fonte, "-B", pasta, "-G", "Ninja", `-DSORVANTA_URL_DAS_FAIXAS=${url}`,
        `-DSORVANTA_RAIZES_EXTRA=${certificados.raiz}`, "-DSORVANTA_BENCH=OFF", ...op.cmake], { stdio: "inherit" });
      execFileSync("cmake", ["--build", pasta, "--target", "sorvanta"], { stdio: "inherit" });
      binario = path.join(pasta, "apps", "app", "sorvanta");
    });
    const casa = new Casa({ binario: binario ?? op.binario, saida: op.saida, nome: "senha" });
    try {
      await jornada("7-senha", () => senha(casa, servidor), ["construir"]);
    } finally {
      await casa.encerrar();
      await servidor.fechar();
    }
  },
};

// 7. The password check against the scripted service: a leaked and a clean
//    password, and a window that keeps answering while the service is slow.
async function senha(casa, servidor) {
  const vazada = "correto cavalo bateria grampo";
  const limpa = "uma senha que ninguém vazou ainda 7f3a";
  servidor.contagens.set(sha1(vazada), 2417896);
  servidor.contagens.set(sha1(limpa).slice(0, 5) + "0".repeat(35), 3);

  const p = await casa.abrir();
  const ctx = { p };
  await comFoto(ctx, "senha", async () => {
    const ensaio = await p.invocar("conferir_senha", { senha: "ensaio" });
    if (ensaio.erro?.mensagem?.includes("not available in this build")) pular("the program has no password check yet");
    servidor.pedidos.length = 0;
    await j.escolherIdioma(p, "pt-BR");
    await j.irPara(p, "nav-senha");
    await p.esperarTexto(t("senha-titulo"));

    await p.digitar("#senha", vazada);
    await p.botao(t("senha-conferir"));
    await p.elemento(`//div[contains(@class,"alert")]//h2[normalize-space(.)=${JSON.stringify(t("senha-vazou", { vezes: 2417896 }))}]`);
    await p.esperarTexto(t("senha-conselho-vazou"));
    assert.equal(await (await p.elemento("#senha")).propriedade("value"), "", "the field is emptied");
    await p.tela("senha-vazada");

    const [pedido] = servidor.pedidos;
    assert.equal(pedido.caminho, `/range/${sha1(vazada).slice(0, 5)}`, "only the prefix leaves");
    assert.equal(pedido.cabecalhos["add-padding"], "true");
    assert.match(pedido.cabecalhos["user-agent"], /^Sorvanta\/\d+\.\d+\.\d+$/);

    await p.digitar("#senha", limpa);
    await p.botao(t("senha-conferir"));
    await p.elemento(`//div[contains(@class,"alert-ok")]//h2[normalize-space(.)=${JSON.stringify(t("senha-limpa"))}]`);
    await p.esperarTexto(t("senha-conselho-limpa"));

    // A slow service: the check waits, the rest of the program does not.
    const soltar = servidor.segurar(vazada);
    const antes = servidor.pedidos.length;
    await p.digitar("#senha", vazada);
    await p.botao(t("senha-conferir"));
    await esperar(() => servidor.pedidos.length > antes, { o_que: "the slow request" });
    const inicio = Date.now();
    const r = await p.invocar("painel");
    assert.ok(r.ok, "the dashboard answers while the check waits");
    assert.ok(Date.now() - inicio < 2000, "without waiting for the check");
    const girando = await p.ha(`//button[contains(@class,"btn-primary")][@disabled]`);
    assert.ok(girando, "the check button is busy meanwhile");
    const escuro = () => p.s.executar(`return document.documentElement.classList.contains("dark")`);
    const antesDoTema = await escuro();
    await p.clicar("button.tb-btn");
    await esperar(async () => (await escuro()) !== antesDoTema, { tempo: 2000, o_que: "the theme to follow a click" });
    await p.tela("senha-lenta");
    await p.clicar(`//button[@aria-label=${JSON.stringify(t("senha-mostrar"))}]`);
    assert.equal(await (await p.elemento("#senha")).atributo("type"), "text");
    await p.digitar("#senha", "digitado durante a espera");
    soltar();
    await p.elemento(`//div[contains(@class,"alert")]//h2[normalize-space(.)=${JSON.stringify(t("senha-vazou", { vezes: 2417896 }))}]`);
    assert.equal(await (await p.elemento("#senha")).propriedade("value"), "");
    await p.fecharJanela();
  });
}

const grupo = positionals[0];
if (!GRUPOS[grupo] || !op.fonte || !op.binario || !op.saida) {
  console.error(`usage: executar.mjs --fonte SRC --binario PROGRAM --saida DIR (${Object.keys(GRUPOS).join("|")})`);
  process.exit(2);
}
await prepararTextos(op.fonte);
Casa.captura = op.captura;
fs.mkdirSync(op.saida, { recursive: true });
const limite = setTimeout(() => {
  console.log("FAIL: the group ran out of time");
  process.exit(1);
}, 1000 * 60 * 14);
await GRUPOS[grupo]();
clearTimeout(limite);

console.log(`\nscreenshots and logs: ${path.join(op.saida)}`);
for (const r of resultados) console.log(`${r.estado.padEnd(7)} ${r.nome}${r.motivo ? ` (${r.motivo})` : ""}`);
if (resultados.some((r) => r.estado === "falhou")) process.exit(1);
if (resultados.some((r) => r.estado === "pulada")) process.exit(77);
process.exit(0);

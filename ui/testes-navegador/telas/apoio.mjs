// Shared set-up of the screens' browser tests: the built page served on
// 127.0.0.1, Chromium headless with a fresh profile, a fixed clock and clean
// storage for every page, and an optional fake native bridge.
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { abrirNavegador, servirPagina, vigiarErros } from '../apoio.mjs';

// 2026-11-10 12:00 UTC: day 20767.
export const AGORA = Date.UTC(2026, 10, 10, 12, 0, 0);
export const HOJE = Math.floor(AGORA / 86_400_000);

export async function abrirAmbiente() {
  const servidor = await servirPagina();
  const abertos = [];

  // Every page gets its own browser with a fresh profile: clean storage, no state shared between tests.
  async function novaPagina({ idioma = 'pt-BR', tema = 'light', ponte = null, largura = 1280, altura = 800 } = {}) {
    const navegador = await abrirNavegador({
      locale: idioma,
      colorScheme: tema,
      viewport: { width: largura, height: altura },
      permissions: ['clipboard-read', 'clipboard-write'],
    });
    abertos.push(navegador);
    const { contexto } = navegador;
    const pagina = contexto.pages()[0] ?? (await contexto.newPage());
    const problemas = vigiarErros(pagina);
    // Nothing leaves 127.0.0.1: a request elsewhere (a link the demo opens) is recorded and refused.
    const foraDaqui = [];
    await contexto.route(
      (u) => u.hostname !== '127.0.0.1',
      (rota) => {
        foraDaqui.push(rota.request().url());
        return rota.abort();
      },
    );
    await pagina.clock.setFixedTime(AGORA);
    await contexto.addInitScript(
      ({ tema: t }) => {
        localStorage.clear();
        if (t === 'dark') localStorage.setItem('tema', 'escuro');
      },
      { tema },
    );
    if (ponte) await contexto.addInitScript(ponte.script, ponte.dados);
    await pagina.goto(servidor.url);
    return { pagina, contexto, problemas, foraDaqui };
  }

  async function fechar() {
    for (const navegador of abertos.splice(0)) await navegador.fechar().catch(() => undefined);
    await servidor.fechar();
  }

  return { novaPagina, fechar };
}

// A fake native bridge: records every (command, args) and answers from a
// script of replies. Each entry of `respostas` is keyed by command name and is
// either {ok: value}, {falha: value} (the call rejects with that value) or a
// list of those, used in turn (the last one repeats).
export function ponteFalsa(respostas) {
  return {
    dados: respostas,
    script: (tabela) => {
      const chamadas = [];
      const usadas = {};
      window.__chamadas = chamadas;
      window.__respostas = tabela;
      window.__SORVANTA_IPC__ = {
        label: 'main',
        invoke(comando, args) {
          chamadas.push([comando, JSON.parse(JSON.stringify(args))]);
          let r = window.__respostas[comando];
          if (Array.isArray(r)) {
            const i = usadas[comando] ?? 0;
            usadas[comando] = i + 1;
            r = r[Math.min(i, r.length - 1)];
          }
          if (r === undefined) return Promise.resolve(null);
          return 'falha' in r ? Promise.reject(r.falha) : Promise.resolve(r.ok);
        },
      };
    },
  };
}

export const chamadas = (pagina) => pagina.evaluate(() => window.__chamadas);
export const limparChamadas = (pagina) => pagina.evaluate(() => window.__chamadas.splice(0));
export const responder = (pagina, comando, resposta) =>
  pagina.evaluate(([c, r]) => {
    window.__respostas[c] = r;
  }, [comando, resposta]);

export const PASTA_DE_FOTOS = fileURLToPath(new URL('../../../build/telas-fotos/', import.meta.url));

// Retries an assertion until it passes or five seconds have gone by: replies
// and re-reads of the dashboard arrive some time after the click.
export async function ate(verificar, prazoMs = 5000) {
  const fim = Date.now() + prazoMs;
  for (;;) {
    try {
      return await verificar();
    } catch (e) {
      if (Date.now() > fim) throw e;
      await new Promise((ok) => setTimeout(ok, 50));
    }
  }
}

export const texto = (local) => local.evaluate((e) => e.textContent);
export const textos = (local) => local.evaluateAll((es) => es.map((e) => e.textContent));

// Opens a section through its rail button, by position in the rail.
const SECOES = ['inicio', 'sites', 'pedidos', 'senha', 'pessoas', 'dicas'];
export async function irPara(pagina, secao) {
  await pagina.locator('nav.rail .nav-b').nth(SECOES.indexOf(secao)).click();
}

export async function fotografar(pagina, nome) {
  await mkdir(PASTA_DE_FOTOS, { recursive: true });
  await pagina.screenshot({ path: join(PASTA_DE_FOTOS, `${nome}.png`) });
}

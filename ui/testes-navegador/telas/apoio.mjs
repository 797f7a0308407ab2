// Shared set-up of the screens' browser tests: the built page served on
// 127.0.0.1, Chromium headless with a fresh profile, a fixed clock and clean
// storage for every page, and an optional fake native bridge.
import { createServer } from 'node:http';
import { mkdir, mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const DIST = fileURLToPath(new URL('../../dist/', import.meta.url));

const TIPOS = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.woff2': 'font/woff2',
  '.woff': 'font/woff',
  '.json': 'application/json',
};

// 2026-11-10 12:00 UTC: day 20767.
export const AGORA = Date.UTC(2026, 10, 10, 12, 0, 0);
export const HOJE = Math.floor(AGORA / 86_400_000);

export async function abrirAmbiente() {
  const servidor = createServer(async (req, res) => {
    const caminho = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const relativo = normalize(caminho === '/' ? '/index.html' : caminho).replace(/^([/\\])+/, '');
    if (relativo.startsWith('..')) {
      res.writeHead(403).end();
      return;
    }
    try {
      const corpo = await readFile(join(DIST, relativo));
      res.writeHead(200, { 'content-type': TIPOS[extname(relativo)] ?? 'application/octet-stream' });
      res.end(corpo);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((ok) => servidor.listen(0, '127.0.0.1', ok));
  const url = `http://127.0.0.1:${servidor.address().port}/index.html`;
  const abertos = [];

  // Every page gets its own browser with a fresh profile: clean storage, no state shared between tests.
  async function novaPagina({ idioma = 'pt-BR', tema = 'light', ponte = null, largura = 1280, altura = 800 } = {}) {
    const perfil = await mkdtemp(join(tmpdir(), 'sorvanta-telas-'));
    const contexto = await chromium.launchPersistentContext(perfil, {
      executablePath: '/usr/bin/chromium',
      headless: true,
      args: [
        '--headless',
        '--no-sandbox',
        '--disable-gpu',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
      ],
      locale: idioma,
      colorScheme: tema,
      viewport: { width: largura, height: altura },
      permissions: ['clipboard-read', 'clipboard-write'],
    });
    abertos.push({ contexto, perfil });
    const pagina = contexto.pages()[0] ?? (await contexto.newPage());
    const problemas = [];
    pagina.on('pageerror', (e) => problemas.push(String(e)));
    pagina.on('console', (m) => {
      if (m.type() === 'error') problemas.push(m.text());
    });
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
    await pagina.goto(url);
    return { pagina, contexto, problemas, foraDaqui };
  }

  async function fechar() {
    for (const { contexto, perfil } of abertos.splice(0)) {
      await contexto.close().catch(() => undefined);
      await rm(perfil, { recursive: true, force: true });
    }
    await new Promise((ok) => servidor.close(ok));
  }

  return { novaPagina, fechar, url };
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

// Shared set-up of the screens' browser tests: the built page served on
// 127.0.0.1, Chromium headless with a fresh profile, a fixed clock and clean
// storage for every page, and an optional fake native bridge.
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { prepararTextos, texto as textoDoId } from '../../../tests/e2e/textos.mjs';
import { abrirNavegador, servirPagina, vigiarErros } from '../apoio.mjs';

// 2026-11-10 12:00 UTC: day 20767.
export const AGORA = Date.UTC(2026, 10, 10, 12, 0, 0);
export const HOJE = Math.floor(AGORA / 86_400_000);

// The country record of Brazil as the native side's `paises` gives it.
export const BRASIL = {
  pais: 'br',
  nome: 'Brasil',
  lei: { lei: 'lgpd', sigla: 'LGPD', nome: 'Lei Geral de Proteção de Dados', nota: 'Vale no Brasil.' },
  idioma: 'pt',
  autoridade: 'ANPD',
  autoridade_url: 'https://www.gov.br/anpd/reclamacao',
  prazos: [
    ['exclusao', { tipo: 'corridos', dias: 15 }, '15 dias corridos'],
    ['acesso', { tipo: 'corridos', dias: 15 }, '15 dias corridos'],
    ['oposicao', { tipo: 'corridos', dias: 15 }, '15 dias corridos'],
  ],
};

export async function abrirAmbiente() {
  const servidor = await servirPagina();
  // One browser with a fresh profile per interface locale and test file; each
  // test gets its own page, whose storage is emptied before the page runs.
  const navegadores = new Map();
  const paginas = [];

  async function navegadorPara(idioma) {
    if (!navegadores.has(idioma)) {
      const navegador = await abrirNavegador({ locale: idioma, permissions: ['clipboard-read', 'clipboard-write'] });
      // Nothing leaves 127.0.0.1: a request elsewhere (a link the demo opens) is refused.
      await navegador.contexto.route(
        (u) => u.hostname !== '127.0.0.1',
        (rota) => rota.abort(),
      );
      for (const p of navegador.contexto.pages()) await p.close();
      navegadores.set(idioma, navegador);
    }
    return navegadores.get(idioma);
  }

  async function novaPagina({ idioma = 'pt-BR', tema = 'light', ponte = null, largura = 1280, altura = 800 } = {}) {
    for (const antiga of paginas.splice(0)) await antiga.close().catch(() => undefined);
    const { contexto } = await navegadorPara(idioma);
    const pagina = await contexto.newPage();
    paginas.push(pagina);
    await pagina.setViewportSize({ width: largura, height: altura });
    await pagina.emulateMedia({ colorScheme: tema });
    const problemas = vigiarErros(pagina);
    await pagina.clock.setFixedTime(AGORA);
    await pagina.addInitScript(
      ({ tema: t }) => {
        localStorage.clear();
        if (t === 'dark') localStorage.setItem('tema', 'escuro');
      },
      { tema },
    );
    if (ponte) await pagina.addInitScript(ponte.script, ponte.dados);
    await pagina.goto(servidor.url);
    return { pagina, problemas };
  }

  async function fechar() {
    for (const navegador of navegadores.values()) await navegador.fechar().catch(() => undefined);
    navegadores.clear();
    await servidor.fechar();
  }

  return { novaPagina, fechar };
}

// A fake native bridge: records every (command, args) and answers from a
// script of replies. Each entry of `respostas` is keyed by command name and is
// either {ok: value}, {falha: value} (the call rejects with that value) or a
// list of those, used in turn (the last one repeats); `ms` delays the answer.
// A test may also put a function of the arguments in `window.__respostas` from
// inside the page, returning one of those, for a fake that keeps what it is sent.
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
          if (comando === 'painel') window.__leituras = (window.__leituras ?? 0) + 1;
          let r = window.__respostas[comando];
          if (Array.isArray(r)) {
            const i = usadas[comando] ?? 0;
            usadas[comando] = i + 1;
            r = r[Math.min(i, r.length - 1)];
          }
          if (typeof r === 'function') r = r(args);
          if (r === undefined) return Promise.resolve(null);
          const resposta = () => ('falha' in r ? Promise.reject(r.falha) : Promise.resolve(r.ok));
          return r.ms ? new Promise((ok) => setTimeout(ok, r.ms)).then(resposta) : resposta();
        },
      };
    },
  };
}

// The page's texts in `idioma`, looked up by id in the message files it carries,
// as the end-to-end journeys look them up, so that a control is found by what it
// says in every language: frase(id, args).
await prepararTextos(fileURLToPath(new URL('../../../', import.meta.url)));
export const frasesDe = (idioma) => (id, args = {}) => textoDoId(id, args, idioma);

const escapar = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

// A pattern for the whole text of message `id`, with any value of its variable
// `variavel` when one is named.
export function padraoDe(frase, id, variavel) {
  if (!variavel) return new RegExp(`^${escapar(frase(id))}$`);
  const [antes, depois] = frase(id, { [variavel]: '\u0000' }).split('\u0000');
  return new RegExp(`^${escapar(antes)}.+${escapar(depois)}$`);
}

export const chamadas = (pagina) => pagina.evaluate(() => window.__chamadas);
// How many times the dashboard was read since the last asking.
export const leituras = (pagina) =>
  pagina.evaluate(() => {
    const n = window.__leituras ?? 0;
    window.__leituras = 0;
    return n;
  });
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

// The page without a mouse, in every interface language: the rows of the start,
// sites and requests screens are reached with Tab and opened with Enter and Space,
// every control shows the focus ring when the keyboard focuses it, in the light and
// dark themes, the requests screen offers a follow-up only once the deadline has
// passed, and the focus stays on the page when an action removes the control that
// had it. Selectors avoid texts, or take them from the language's own message
// files, so one table of languages serves every case.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  BRASIL,
  HOJE,
  abrirAmbiente,
  ate,
  chamadas,
  frasesDe,
  irPara,
  limparChamadas,
  padraoDe,
  ponteFalsa,
  responder,
} from './apoio.mjs';

let amb;
before(async () => {
  amb = await abrirAmbiente();
});
after(async () => {
  await amb?.fechar();
});

const IDIOMAS = ['pt-BR', 'pt-PT', 'en', 'es', 'fr', 'de', 'it', 'ja', 'ar'];

// The ring of the style sheet in each theme, from the tokens --surface and --brand
// (at .55), as the browser writes the computed values back.
const ANEL = {
  light: { sombra: 'rgb(255, 255, 255) 0px 0px 0px 2px, rgba(115, 89, 173, 0.55) 0px 0px 0px 4px', cor: 'rgba(115, 89, 173, 0.55)' },
  dark: { sombra: 'rgb(19, 19, 27) 0px 0px 0px 2px, rgba(150, 124, 214, 0.55) 0px 0px 0px 4px', cor: 'rgba(150, 124, 214, 0.55)' },
};

const ANA = {
  id: 'a1',
  nome: 'Ana Lima',
  outros_nomes: ['Ana L.'],
  emails: ['ana@exemplo.com', 'ana.lima@exemplo.com'],
  telefones: ['11 99999-0000'],
  enderecos: ['Recife'],
  pais: 'br',
};
const BRUNO = { ...ANA, id: 'b1', nome: 'Bruno Reis', outros_nomes: [], emails: [] };

const pedido = (id, campos) => ({
  id,
  pessoa: 'a1',
  site: null,
  empresa: `Empresa ${id}`,
  para: 'dpo@exemplo.com',
  lei: 'lgpd',
  pais: 'br',
  tipo: 'exclusao',
  idioma: 'pt',
  criado: HOJE - 60,
  enviado: null,
  estado: 'enviado',
  protocolo: '',
  notas: '',
  cobrado: null,
  encerrado: null,
  ...campos,
});

// The requests of the person, newest first as the screen sorts them, with the
// reminder the native side gives each and whether a follow-up may be offered.
const PEDIDOS = [
  { p: pedido('hoje', { criado: HOJE, enviado: HOJE }), aviso: null, cobranca: false },
  { p: pedido('logo', { enviado: HOJE - 13 }), aviso: ['vence_logo', HOJE + 2], cobranca: false },
  { p: pedido('vencido', { enviado: HOJE - 30, site: 'escavador' }), aviso: ['prazo_vencido', HOJE - 15], cobranca: true },
  {
    p: pedido('cobrado', { enviado: HOJE - 40, estado: 'em_andamento', cobrado: HOJE - 5 }),
    aviso: ['prazo_vencido', HOJE - 25],
    cobranca: true,
  },
  { p: pedido('atendido', { enviado: HOJE - 50, estado: 'atendido', encerrado: HOJE - 45 }), aviso: null, cobranca: false },
  { p: pedido('rascunho', { criado: HOJE - 55 }), aviso: null, cobranca: false },
].map((c) => (c.p.id === 'rascunho' ? { ...c, p: { ...c.p, estado: 'rascunho' } } : c));

const AVISOS = [
  ...PEDIDOS.filter((c) => c.aviso).map(({ p, aviso: [tipo, dia] }) => ({
    tipo,
    pessoa: 'a1',
    pedido: p.id,
    site: p.site,
    dia,
    texto: `${p.empresa}: ${tipo}`,
  })),
  { tipo: 'reconferir', pessoa: 'a1', pedido: null, site: 'jusbrasil', dia: HOJE - 1, texto: 'Jusbrasil: reconferir' },
];


const site = (id, nome, pedido) => ({
  id,
  nome,
  dominio: `${id}.com`,
  paises: ['br'],
  categoria: 'registro_publico',
  mostra: 'Processos.',
  busca: 'https://www.google.com/search?q={q}',
  remocao: `https://www.${id}.com/remover`,
  como: ['Abra a página.', 'Peça a remoção.'],
  pedido,
  idioma: null,
  reaparece: true,
  categoria_nome: 'Registro público',
  buscas: [
    ['Ana Lima', 'https://www.google.com/search?q=%22Ana%20Lima%22'],
    ['Ana L.', 'https://www.google.com/search?q=%22Ana%20L.%22'],
  ],
});
const SITES = [site('escavador', 'Escavador', 'carta'), site('jusbrasil', 'Jusbrasil', 'formulario'), site('serasa', 'Serasa', 'nenhum')];
const MARCAS = [
  { pessoa: 'a1', site: 'escavador', estado: 'encontrado', quando: HOJE - 31, pagina: 'https://escavador.com/p/1', nota: '' },
  { pessoa: 'a1', site: 'jusbrasil', estado: 'removido', quando: HOJE - 91, pagina: '', nota: '' },
];

const painelDe = ({ pessoas = [ANA, BRUNO], pedidos = PEDIDOS.map((c) => c.p), marcas = MARCAS, avisos = AVISOS } = {}) => ({
  dados: { pessoas, pedidos, marcas },
  avisos,
});

const ponte = ({ painel = painelDe(), sites = SITES } = {}) =>
  ponteFalsa({
    sobre: { ok: { url: 'https://sorvanta.app', versao: '0.1.1', catalogo_conferido: '2026-10-29' } },
    paises: { ok: [BRASIL] },
    painel: { ok: painel },
    sites: { ok: sites },
    carta: { ok: { assunto: 'Pedido de eliminação', corpo: 'Prezados,\n\nPeço a eliminação.\n', idioma: 'pt' } },
    cobranca: { ok: { assunto: 'Cobrança', corpo: 'Prezados,\n\nCobro.\n', idioma: 'pt' } },
    salvar_pedido: { ok: PEDIDOS[0].p },
  });

// Opens the page in `idioma` and waits for `pronto`: the start screen's steps
// unless told otherwise.
async function abrir(idioma, tema = 'light', { respostas = ponte(), pronto = '.stage .passos-ini' } = {}) {
  const aberto = await amb.novaPagina({ idioma, tema, ponte: respostas });
  await aberto.pagina.locator('.stage .screen').first().waitFor();
  await aberto.pagina.locator(pronto).waitFor();
  assert.equal(await aberto.pagina.evaluate(() => document.documentElement.lang), idioma);
  return aberto;
}

// Presses Tab from wherever the focus is until every element of `seletor` has had
// the focus, and returns, for each, the box shadow it showed then; fails when one
// is never reached.
async function percorrerComTab(pagina, seletor) {
  const total = await pagina.locator(seletor).count();
  assert.ok(total > 0, `${seletor} is on the screen`);
  const focaveis = await pagina.evaluate(() => document.querySelectorAll('button, input, select, textarea, [tabindex="0"]').length);
  const sombras = new Map();
  for (let i = 0; i < 2 * focaveis + 4 && sombras.size < total; i++) {
    await pagina.keyboard.press('Tab');
    const [k, sombra] = await pagina.evaluate((s) => {
      const a = document.activeElement;
      return [[...document.querySelectorAll(s)].indexOf(a), a ? getComputedStyle(a).boxShadow : ''];
    }, seletor);
    if (k >= 0 && !sombras.has(k)) sombras.set(k, sombra);
  }
  assert.equal(sombras.size, total, `Tab reaches all ${total} of ${seletor}`);
  return [...sombras.entries()].sort(([a], [b]) => a - b).map(([, s]) => s);
}

// Moves the focus forward with Tab until it is on `alvo`.
async function tabAte(pagina, alvo) {
  const el = await alvo.elementHandle();
  for (let i = 0; i < 200; i++) {
    if (await el.evaluate((e) => e === document.activeElement)) return;
    await pagina.keyboard.press('Tab');
  }
  assert.fail('Tab never reaches the element');
}

const secaoAtual = (pagina) =>
  pagina.evaluate(() => [...document.querySelectorAll('nav.rail .nav-b')].findIndex((b) => b.classList.contains('on')));

const aberta = async (linha) => ({
  expandida: await linha.getAttribute('aria-expanded'),
  on: await linha.evaluate((e) => e.closest('li').classList.contains('on')),
  detalhe: await linha.evaluate((e) => e.closest('li').querySelector('.site-det') !== null),
});
const ABERTA = { expandida: 'true', on: true, detalhe: true };
const FECHADA = { expandida: 'false', on: false, detalhe: false };

// Opens a list row with Enter, closes it with Enter, opens it with Space, and
// leaves it open with the focus on it.
async function abrirEFecharPeloTeclado(pagina, linha, nome) {
  await tabAte(pagina, linha);
  assert.deepEqual(await aberta(linha), FECHADA, `${nome} starts closed`);
  await pagina.keyboard.press('Enter');
  await ate(async () => assert.deepEqual(await aberta(linha), ABERTA, `Enter opens ${nome}`));
  await pagina.keyboard.press('Enter');
  await ate(async () => assert.deepEqual(await aberta(linha), FECHADA, `Enter closes ${nome}`));
  await pagina.keyboard.press('Space');
  await ate(async () => assert.deepEqual(await aberta(linha), ABERTA, `Space opens ${nome}`));
  assert.equal(await linha.evaluate((e) => e === document.activeElement), true, `${nome} keeps the focus`);
}

// The follow-up action of the opened request, found by what it says in the page's
// own messages ("ped-cobrar", or "ped-cobrar-ultima" after an earlier follow-up),
// whatever it looks like.
function cobrancaOferecida(pagina, idioma) {
  const frase = frasesDe(idioma);
  const nomes = [padraoDe(frase, 'ped-cobrar'), padraoDe(frase, 'ped-cobrar-ultima', 'data')];
  return pagina
    .locator('.stage li.site.on .site-det')
    .getByRole('button', { name: new RegExp(nomes.map((r) => r.source).join('|')) });
}

describe('rows are controls of the keyboard', () => {
  for (const idioma of IDIOMAS) {
    test(`${idioma}: steps, sites and requests by Tab, Enter and Space; follow-up only past the deadline`, async () => {
      const { pagina, problemas } = await abrir(idioma);
      const anel = ANEL.light.sombra;

      // Start screen: four steps, each a control that shows the ring.
      const passos = '.stage .passos-ini li > [role="button"]';
      assert.deepEqual(await percorrerComTab(pagina, passos), [anel, anel, anel, anel]);
      const passo = (n) => pagina.locator(passos).nth(n - 1);
      assert.equal(await passo(1).getAttribute('aria-expanded'), null, 'a step leads elsewhere; it does not open');
      // Each step goes to its section: 1 and 2 to the sites, 3 to the requests, 4 to the password.
      for (const [n, tecla, secao] of [[1, 'Enter', 1], [3, 'Space', 2], [4, 'Enter', 3], [2, 'Space', 1]]) {
        await irPara(pagina, 'inicio');
        await tabAte(pagina, passo(n));
        await pagina.keyboard.press(tecla);
        await ate(async () => assert.equal(await secaoAtual(pagina), secao, `${tecla} on step ${n}`));
      }

      // Sites: every row reached; each opens and closes by key, and Tab goes on
      // into what it opened.
      const linhasDeSite = '.stage li.site > [role="button"]';
      await pagina.locator(linhasDeSite).nth(SITES.length - 1).waitFor();
      assert.deepEqual(await percorrerComTab(pagina, linhasDeSite), SITES.map(() => anel));
      for (let i = 0; i < SITES.length; i++) {
        const linha = pagina.locator(linhasDeSite).nth(i);
        await abrirEFecharPeloTeclado(pagina, linha, `site ${SITES[i].id}`);
        await pagina.keyboard.press('Tab');
        assert.equal(
          await linha.evaluate((e) => e.closest('li').querySelector('.site-det').contains(document.activeElement)),
          true,
          `Tab from site ${SITES[i].id} goes into its details`,
        );
      }
      // Opening one site closed the others.
      assert.equal(await pagina.locator('.stage li.site.on').count(), 1);

      // A state chip of an opened site, by keyboard alone.
      const escavador = pagina.locator(linhasDeSite).first();
      await tabAte(pagina, escavador);
      await pagina.keyboard.press('Enter');
      await limparChamadas(pagina);
      await tabAte(pagina, pagina.locator('.stage li.site.on .estados .fchip').nth(3));
      await pagina.keyboard.press('Space');
      await ate(async () => {
        const feitas = (await chamadas(pagina)).filter(([c]) => c === 'marcar');
        assert.deepEqual(feitas.map(([, a]) => [a.marca.site, a.marca.estado]), [['escavador', 'removido']]);
      });

      // Requests: every row reached and opened; the follow-up only past the deadline.
      await irPara(pagina, 'pedidos');
      const linhasDePedido = '.stage li.site > [role="button"]';
      await pagina.locator(linhasDePedido).nth(PEDIDOS.length - 1).waitFor();
      assert.deepEqual(await percorrerComTab(pagina, linhasDePedido), PEDIDOS.map(() => anel));
      for (let i = 0; i < PEDIDOS.length; i++) {
        const { p, cobranca } = PEDIDOS[i];
        const linha = pagina.locator(linhasDePedido).nth(i);
        await abrirEFecharPeloTeclado(pagina, linha, `request ${p.id}`);
        assert.equal(await cobrancaOferecida(pagina, idioma).count(), cobranca ? 1 : 0, `request ${p.id} ${cobranca ? 'offers' : 'offers no'} follow-up`);
      }

      // The follow-up after an earlier one names its day and opens the dialog by key.
      const cobrado = PEDIDOS.findIndex((c) => c.p.id === 'cobrado');
      const vencido = PEDIDOS.findIndex((c) => c.p.id === 'vencido');
      const textoDoBotao = async (i) => {
        await tabAte(pagina, pagina.locator(linhasDePedido).nth(i));
        await pagina.keyboard.press('Enter');
        const botao = cobrancaOferecida(pagina, idioma);
        await botao.waitFor();
        return botao;
      };
      const primeira = await (await textoDoBotao(vencido)).textContent();
      const botao = await textoDoBotao(cobrado);
      const segunda = await botao.textContent();
      assert.notEqual(segunda, primeira, 'a second follow-up says when the last one was');
      await limparChamadas(pagina);
      await tabAte(pagina, botao);
      await pagina.keyboard.press('Enter');
      await pagina.locator('.modal[role="dialog"]').waitFor();
      await ate(async () => assert.deepEqual(await chamadas(pagina), [['cobranca', { pedido: 'cobrado' }]]));
      assert.deepEqual(problemas, []);
    });
  }
});

// Every element of the page that the keyboard can focus, outside what a dialog made inert.
const FOCAVEIS = 'a[href], button:not([disabled]), input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [tabindex="0"]';

// Focuses every control in `dentro` as the keyboard would, and gives back those
// that do not show the ring, with what each looks like.
async function semAnel(pagina, dentro, anel) {
  // A key press first: focus moved by a script after it counts as keyboard focus.
  await pagina.keyboard.press('Shift');
  return pagina.evaluate(
    ({ dentro, seletor, anel }) => {
      const raiz = document.querySelector(dentro);
      const controles = [...raiz.querySelectorAll(seletor)].filter(
        (e) => !e.closest('[inert]') && e.getClientRects().length > 0 && e.tabIndex >= 0,
      );
      const vistos = [];
      const falhas = [];
      for (const e of controles) {
        e.focus();
        const estilo = getComputedStyle(e);
        const tipo = e.tagName === 'INPUT' ? `input[type=${e.type}]` : e.tagName.toLowerCase();
        const nome = `${tipo}${e.className ? `.${String(e.className).split(' ').join('.')}` : ''}`;
        vistos.push(nome);
        const nativa = e.type === 'checkbox' || e.type === 'radio';
        const mostra = !e.matches(':focus-visible')
          ? false
          : nativa
            ? estilo.outlineStyle === 'solid' && estilo.outlineWidth === '2px' && estilo.outlineColor === anel.cor && estilo.outlineOffset === '2px'
            : estilo.boxShadow === anel.sombra;
        if (!mostra) falhas.push(`${nome}: focus-visible ${e.matches(':focus-visible')}, shadow ${estilo.boxShadow}, outline ${estilo.outline}`);
      }
      return { vistos, falhas };
    },
    { dentro, seletor: FOCAVEIS, anel },
  );
}

// Where the controls are: each section, and each of the four dialogs, on one page
// that starts on the start screen; `ir` puts the controls on screen and `sair`
// closes the dialog again with its own button.
const fecharCom = (botao) => async (p) => {
  await p.locator(botao).click();
  await p.locator('.modal').waitFor({ state: 'detached' });
};
const LUGARES = [
  { nome: 'start screen', dentro: '.app', ir: async () => {} },
  {
    nome: 'letter dialog',
    dentro: '.modal > .card',
    ir: async (p) => {
      await p.locator('.stage .acoes .btn-outline.btn-lg').click();
      await p.locator('.modal .incl-c input[type="checkbox"]').first().waitFor();
    },
    sair: fecharCom('.modal .pay-x'),
  },
  {
    nome: 'follow-up dialog',
    dentro: '.modal > .card',
    ir: async (p) => {
      await p.locator('.stage .avisos .aviso-prazo_vencido button').first().click();
      await p.locator('.modal .link').waitFor();
    },
    sair: fecharCom('.modal .pay-x'),
  },
  {
    nome: 'sites screen, a site opened',
    dentro: '.app',
    ir: async (p) => {
      await irPara(p, 'sites');
      await p.locator('.stage li.site > .item').first().click();
      await p.locator('.stage .site-det .entrada').waitFor();
    },
  },
  {
    nome: 'requests screen, an overdue request opened',
    dentro: '.app',
    ir: async (p) => {
      await irPara(p, 'pedidos');
      await p.locator('.stage li.site > .item').nth(2).click();
      await p.locator('.stage .site-det .btn-primary').waitFor();
    },
  },
  { nome: 'password screen', dentro: '.app', ir: (p) => irPara(p, 'senha') },
  { nome: 'tips screen', dentro: '.app', ir: (p) => irPara(p, 'dicas') },
  { nome: 'people screen', dentro: '.app', ir: (p) => irPara(p, 'pessoas') },
  {
    nome: 'delete confirmation',
    dentro: '.modal > .card',
    ir: async (p) => {
      await p.locator('.stage .screen .btn-ghost:not(.pessoas-pe *)').click();
      await p.locator('.modal .estreito').waitFor();
    },
    sair: fecharCom('.modal .pay-f .btn-ghost'),
  },
  {
    nome: 'import confirmation',
    dentro: '.modal > .card',
    ir: async (p) => {
      await p.locator('.stage .pessoas-pe .acoes .btn-ghost').nth(1).click();
      await p.locator('.modal .estreito').waitFor();
    },
    sair: fecharCom('.modal .pay-f .btn-ghost'),
  },
];

// Every kind of control the page has, each of which must have shown the ring.
const CLASSES_ESPERADAS = [
  'button.nav-b',
  'button.tb-btn',
  'select',
  'select.entrada.pessoa-sel',
  'div.item.clica',
  'button.btn.btn-primary.btn-lg',
  'button.btn.btn-outline.btn-lg',
  'button.btn.btn-primary',
  'button.btn.btn-outline',
  'button.btn.btn-ghost',
  'button.fchip',
  'input[type=text].entrada',
  'input[type=date].entrada',
  'input[type=password].entrada',
  'textarea.entrada.area',
  'textarea.entrada.area.mono',
  'select.entrada',
  'input[type=checkbox]',
  'button.pay-x',
  'button.link',
  'button.close',
];

// The page takes its theme from one class on the root, which the theme button
// sets; swapping it in place checks both themes on the same open dialog.
const porTema = (pagina, tema) =>
  pagina.evaluate((escuro) => {
    document.documentElement.classList.toggle('dark', escuro);
    document.documentElement.classList.toggle('light', !escuro);
  }, tema === 'dark');

describe('the focus ring shows on every control', () => {
  for (const idioma of IDIOMAS) {
    test(`${idioma}: every control of the six sections and four dialogs, light and dark`, async () => {
      const vistos = new Set();
      const falhas = [];
      const { pagina, problemas } = await abrir(idioma, 'light');
      for (const lugar of LUGARES) {
        await lugar.ir(pagina);
        for (const tema of ['light', 'dark']) {
          await porTema(pagina, tema);
          const r = await semAnel(pagina, lugar.dentro, ANEL[tema]);
          for (const v of r.vistos) vistos.add(v);
          falhas.push(...r.falhas.map((f) => `${lugar.nome}, ${tema}: ${f}`));
        }
        await porTema(pagina, 'light');
        await lugar.sair?.(pagina);
      }
      assert.deepEqual(problemas, []);
      assert.deepEqual(falhas, []);
      assert.deepEqual(CLASSES_ESPERADAS.filter((c) => !vistos.has(c)), [], `seen: ${[...vistos].sort().join(' ')}`);
    });
  }
});

// Where the focus landed: on the section's heading, on a list row (named by its
// title), or elsewhere; and the shadow it shows there.
const ondeFicou = (pagina) =>
  pagina.evaluate(() => {
    const a = document.activeElement;
    let onde = a ? `${a.tagName.toLowerCase()}.${a.className}` : 'nothing';
    if (a?.matches('main h1')) onde = 'heading';
    else if (a?.matches('main li > [role="button"]')) onde = `row ${a.querySelector('.item-t b').textContent}`;
    return { onde, anel: a ? getComputedStyle(a).boxShadow : '' };
  });

// Waits until the focus has landed on `onde` and shows the ring there, then checks
// that the next Tab goes on from that place instead of starting again at the top.
async function focoEm(pagina, onde, anel = ANEL.light.sombra) {
  await ate(async () => assert.deepEqual(await ondeFicou(pagina), { onde, anel }));
  await pagina.evaluate(() => {
    window.__pousou = document.activeElement;
  });
  await pagina.keyboard.press('Tab');
  const segue = await pagina.evaluate(() => {
    const a = document.activeElement;
    const depois = window.__pousou.compareDocumentPosition(a) & Node.DOCUMENT_POSITION_FOLLOWING;
    return Boolean(depois) && document.querySelector('main').contains(a);
  });
  assert.equal(segue, true, `the next Tab after ${onde} goes on inside the section`);
}

const EMPRESAS = ['c1', 'c2', 'c3'].map((id, i) => pedido(id, { criado: HOJE - 1 - i, enviado: HOJE - 1 - i }));
const SITES_PENDENTES = [site('alfa', 'Alfa', 'carta'), site('beta', 'Beta', 'formulario'), site('gama', 'Gama', 'carta')];

// With the keyboard alone, each action that removes the focused control leaves the
// focus on the next row, the previous one when the row was the last, or else on the
// section's heading; a saved new person's focus goes to the heading of the screen
// that opens. The language cannot change where it lands, so one left-to-right
// language and Arabic stand for all.
describe('the focus never falls off the page', () => {
  for (const idioma of ['pt-BR', 'ar']) {
    const frase = frasesDe(idioma);

    test(`${idioma}: a new person saved leaves the focus on the heading of the screen that opens`, async () => {
      const vazio = painelDe({ pessoas: [], pedidos: [], marcas: [], avisos: [] });
      const { pagina, problemas } = await abrir(idioma, 'light', { respostas: ponte({ painel: vazio }), pronto: '.stage #nome' });
      // The first person: the form saves, and the sites of the person's country open.
      await ate(async () => assert.equal(await pagina.evaluate(() => document.activeElement.id), 'nome'));
      await pagina.keyboard.type(ANA.nome);
      await tabAte(pagina, pagina.locator('.stage .acoes .btn-primary'));
      await responder(pagina, 'salvar_pessoa', { ok: ANA });
      await responder(pagina, 'painel', { ok: painelDe({ pessoas: [ANA], pedidos: [], marcas: [], avisos: [] }) });
      await pagina.keyboard.press('Enter');
      await ate(async () => assert.equal(await secaoAtual(pagina), 1));
      await ate(async () => assert.deepEqual(await ondeFicou(pagina), { onde: 'heading', anel: ANEL.light.sombra }));
      await porTema(pagina, 'dark');
      assert.deepEqual(await ondeFicou(pagina), { onde: 'heading', anel: ANEL.dark.sombra }, 'the ring in the dark theme');
      await porTema(pagina, 'light');
      await focoEm(pagina, 'heading');

      // A further person, added on the people screen: that person's form opens.
      const carla = { ...BRUNO, id: 'c1', nome: 'Carla Dias' };
      await irPara(pagina, 'pessoas');
      await tabAte(pagina, pagina.locator('.stage .pessoas-pe').getByRole('button', { name: padraoDe(frase, 'pes-outra') }));
      await pagina.keyboard.press('Enter');
      await ate(async () => assert.equal(await pagina.evaluate(() => document.activeElement.id), 'nome'));
      await pagina.keyboard.type(carla.nome);
      await tabAte(pagina, pagina.locator('.stage .acoes .btn-primary'));
      await responder(pagina, 'salvar_pessoa', { ok: carla });
      await responder(pagina, 'painel', { ok: painelDe({ pessoas: [ANA, carla], pedidos: [], marcas: [], avisos: [] }) });
      await pagina.keyboard.press('Enter');
      await ate(async () => assert.equal(await pagina.locator('main h1').textContent(), carla.nome));
      await focoEm(pagina, 'heading');
      assert.equal(await secaoAtual(pagina), 4, 'still on the people screen');
      assert.deepEqual(problemas, []);
    });

    test(`${idioma}: a deleted request leaves the focus on the next row, the previous one, then the heading`, async () => {
      const { pagina, problemas } = await abrir(idioma, 'light', {
        respostas: ponte({ painel: painelDe({ pedidos: EMPRESAS, avisos: [] }) }),
      });
      await irPara(pagina, 'pedidos');
      const linhas = pagina.locator('.stage li.site > [role="button"]');
      await linhas.nth(EMPRESAS.length - 1).waitFor();
      const apagar = async (i, restantes) => {
        await tabAte(pagina, linhas.nth(i));
        await pagina.keyboard.press('Enter');
        await tabAte(pagina, pagina.locator('.stage li.site.on .site-det').getByRole('button', { name: padraoDe(frase, 'ped-apagar') }));
        await responder(pagina, 'painel', { ok: painelDe({ pedidos: restantes, avisos: [] }) });
        await pagina.keyboard.press('Enter');
        await ate(async () => assert.equal(await linhas.count(), restantes.length));
      };
      const [c1, , c3] = EMPRESAS;
      await apagar(1, [c1, c3]);
      await focoEm(pagina, `row ${c3.empresa}`);
      await apagar(1, [c1]);
      await focoEm(pagina, `row ${c1.empresa}`);
      await apagar(0, []);
      await focoEm(pagina, 'heading');
      assert.deepEqual(problemas, []);
    });

    test(`${idioma}: a site marked out of the filter leaves the focus on the next row, the previous one, then the heading`, async () => {
      const { pagina, problemas } = await abrir(idioma, 'light', {
        respostas: ponte({ painel: painelDe({ marcas: [] }), sites: SITES_PENDENTES }),
      });
      await irPara(pagina, 'sites');
      const linhas = pagina.locator('.stage li.site > [role="button"]');
      await linhas.nth(SITES_PENDENTES.length - 1).waitFor();
      await tabAte(pagina, pagina.locator('.stage .filtros').getByRole('button', { name: padraoDe(frase, 'sites-pendentes') }));
      await pagina.keyboard.press('Enter');
      const marcas = [];
      const semDados = async (i, site) => {
        await tabAte(pagina, linhas.nth(i));
        await pagina.keyboard.press('Enter');
        await tabAte(pagina, pagina.locator('.stage li.site.on .estados').getByRole('button', { name: padraoDe(frase, 'estado-site-nao-encontrado') }));
        marcas.push({ pessoa: 'a1', site: site.id, estado: 'nao_encontrado', quando: HOJE, pagina: '', nota: '' });
        await responder(pagina, 'painel', { ok: painelDe({ marcas }) });
        await pagina.keyboard.press('Space');
        await ate(async () => assert.equal(await linhas.count(), SITES_PENDENTES.length - marcas.length));
      };
      const [alfa, beta, gama] = SITES_PENDENTES;
      await semDados(1, beta);
      await focoEm(pagina, `row ${gama.nome}`);
      await semDados(1, gama);
      await focoEm(pagina, `row ${alfa.nome}`);
      await semDados(0, alfa);
      await focoEm(pagina, 'heading');
      assert.deepEqual(problemas, []);
    });

    test(`${idioma}: a step of the start screen leaves the focus on the heading of the screen it opens`, async () => {
      const { pagina, problemas } = await abrir(idioma);
      const passo = (n) => pagina.locator('.stage .passos-ini li > [role="button"]').nth(n - 1);
      for (const [n, secao] of [[1, 1], [2, 1], [3, 2], [4, 3]]) {
        await irPara(pagina, 'inicio');
        await tabAte(pagina, passo(n));
        await pagina.keyboard.press('Enter');
        await ate(async () => assert.equal(await secaoAtual(pagina), secao, `step ${n}`));
        await focoEm(pagina, 'heading');
      }
      assert.deepEqual(problemas, []);
    });
  }
});

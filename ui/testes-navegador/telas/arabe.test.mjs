// One run in Arabic: the layout mirrors, user values stay isolated runs, and
// fields whose content has its own direction keep it.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { abrirAmbiente, ate, fotografar, irPara, texto } from './apoio.mjs';

let amb;
before(async () => {
  amb = await abrirAmbiente();
});
after(async () => {
  await amb?.fechar();
});

const caixa = (local) => local.evaluate((e) => e.getBoundingClientRect().toJSON());

test('Arabic: mirrored frame, isolated values, left-to-right fields, Latin digits', async () => {
  const { pagina, problemas } = await amb.novaPagina({ idioma: 'ar' });
  await pagina.locator('.stage .screen').first().waitFor();
  assert.equal(await pagina.evaluate(() => document.documentElement.dir), 'rtl');
  assert.equal(await pagina.evaluate(() => document.documentElement.lang), 'ar');

  // The rail sits at the right, the stage at its left; the start screen's steps start at the right.
  const rail = await caixa(pagina.locator('nav.rail'));
  const palco = await caixa(pagina.locator('main.stage'));
  assert.ok(rail.left > palco.left, 'the rail is on the right');
  const passo = pagina.locator('ol.passos-ini li').first();
  const icone = await caixa(passo.locator('.item-ic'));
  const titulo = await caixa(passo.locator('.item-t'));
  assert.ok(icone.left > titulo.left, 'the step number stands at the inline start, on the right');
  await fotografar(pagina, 'ar-inicio');

  // Names on search buttons are isolated runs inside the translated text.
  await irPara(pagina, 'sites');
  const escavador = pagina.locator('li.site').nth(4);
  await escavador.locator('.item').click();
  const busca = escavador.locator('.site-det .acoes button').first();
  assert.equal(await texto(busca.locator('bdi')), 'Ana Beatriz Souza');
  assert.match(await texto(busca), /«\u2068Ana Beatriz Souza\u2069»/);
  assert.equal(await busca.locator('bdi').evaluate((b) => getComputedStyle(b).unicodeBidi), 'isolate');
  await fotografar(pagina, 'ar-sites');

  // The letter dialog's recipient runs left to right; subject and body follow their content.
  await escavador.locator('.site-det .btn-primary').click();
  const carta = pagina.locator('.modal[role="dialog"]');
  await ate(async () => assert.notEqual(await carta.locator('#assunto').inputValue(), ''));
  assert.equal(await carta.locator('#para').evaluate((e) => getComputedStyle(e).direction), 'ltr');
  assert.equal(await carta.locator('#assunto').evaluate((e) => getComputedStyle(e).direction), 'ltr');
  assert.equal(await carta.locator('#corpo').evaluate((e) => getComputedStyle(e).direction), 'ltr');
  assert.deepEqual(await carta.locator('.incl-c bdi').count(), 3);
  const fechar = await caixa(carta.locator('.pay-x'));
  const cabeca = await caixa(carta.locator('.pay-h'));
  assert.ok(fechar.left - cabeca.left < cabeca.right - fechar.right, 'the close button is at the left');
  await fotografar(pagina, 'ar-carta');
  await carta.locator('.pay-x').click();

  // The report path is isolated; dates use Latin digits.
  await irPara(pagina, 'pedidos');
  const resumo = await texto(pagina.locator('li.site .item-t small').first());
  assert.match(resumo, /2026/);
  assert.doesNotMatch(resumo, /[\u0660-\u0669]/);
  await pagina.locator('.stage .acoes .btn-outline').click();
  const caminho = pagina.locator('.stage .advice bdi');
  await caminho.waitFor();
  assert.equal(await texto(caminho), 'C:\\Users\\ana\\Documents\\طلبات الخصوصية - Ana Beatriz Souza.html');
  assert.match(await texto(caminho.locator('..')), /\u2068C:\\Users.+\.html\u2069/);
  await fotografar(pagina, 'ar-pedidos');

  await irPara(pagina, 'senha');
  const campo = pagina.locator('#senha');
  assert.equal(await campo.evaluate((e) => getComputedStyle(e).direction), 'ltr');
  await campo.fill('12345');
  await campo.press('Enter');
  const titulo2 = pagina.locator('.alert h2');
  await titulo2.waitFor();
  assert.match(await texto(titulo2), /\u20682,417,896\u2069$/);
  assert.doesNotMatch(await texto(titulo2), /[\u0660-\u0669]/);
  await fotografar(pagina, 'ar-senha');

  await irPara(pagina, 'pessoas');
  await fotografar(pagina, 'ar-pessoas');
  await irPara(pagina, 'dicas');
  assert.match(await texto(pagina.locator('.stage li .item-t span').last()), /\u206890\u2069/);
  await fotografar(pagina, 'ar-dicas');
  assert.deepEqual(problemas, []);
});

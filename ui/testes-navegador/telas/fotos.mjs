// Screenshots of every section and both dialogs in the light and dark themes, and
// of the focus ring where the keyboard's focus lands, for looking at by eye:
// `node testes-navegador/telas/fotos.mjs` after a build.
import { PASTA_DE_FOTOS, abrirAmbiente, fotografar, irPara } from './apoio.mjs';

const amb = await abrirAmbiente();
try {
  for (const tema of ['light', 'dark']) {
    const { pagina } = await amb.novaPagina({ tema });
    await pagina.locator('.stage .screen').first().waitFor();
    await fotografar(pagina, `${tema}-inicio`);
    // The keyboard's focus ring on the primary button and on a check box.
    await pagina.keyboard.press('Shift');
    await pagina.locator('.stage .acoes .btn-primary').focus();
    await fotografar(pagina, `${tema}-foco-botao-primario`);
    await pagina.locator('.stage .acoes .btn-outline').click();
    await pagina.keyboard.press('Shift');
    await pagina.locator('.modal .incl-c input[type="checkbox"]').first().focus();
    await fotografar(pagina, `${tema}-foco-caixa-de-marcar`);
    await pagina.locator('.modal .pay-x').click();
    await irPara(pagina, 'sites');
    await pagina.locator('li.site').nth(4).locator('.item').click();
    await fotografar(pagina, `${tema}-sites`);
    await pagina.locator('li.site').nth(4).locator('.site-det .btn-primary').click();
    await pagina.locator('.modal #para').fill('privacidade@escavador.com');
    await pagina.waitForTimeout(300);
    await fotografar(pagina, `${tema}-carta`);
    await pagina.locator('.modal .pay-x').click();
    await irPara(pagina, 'pedidos');
    await pagina.locator('li.site .item').first().click();
    await fotografar(pagina, `${tema}-pedidos`);
    await pagina.locator('.stage .site-det .btn-primary').click();
    await pagina.waitForTimeout(300);
    await fotografar(pagina, `${tema}-cobranca`);
    await pagina.locator('.modal .pay-x').click();
    await irPara(pagina, 'senha');
    await pagina.locator('#senha').fill('123456');
    await pagina.locator('#senha').press('Enter');
    await pagina.locator('.alert').waitFor();
    await fotografar(pagina, `${tema}-senha`);
    await irPara(pagina, 'pessoas');
    await pagina.locator('.stage .pessoas-pe .btn-ghost').nth(1).click();
    await fotografar(pagina, `${tema}-pessoas`);
    await pagina.locator('.modal .btn-ghost').click();
    await irPara(pagina, 'dicas');
    await fotografar(pagina, `${tema}-dicas`);

    // Where the keyboard's focus lands when a saved new person's form goes with its
    // button: the heading of the person's own form, in a left-to-right language and
    // in Arabic.
    for (const idioma of ['pt-BR', 'ar']) {
      const { pagina: outra } = await amb.novaPagina({ idioma, tema });
      await outra.locator('.stage .screen').first().waitFor();
      await irPara(outra, 'pessoas');
      await outra.locator('.stage .pessoas-pe .btn-outline').click();
      await outra.locator('.stage #nome').fill('Carla Dias');
      await outra.locator('.stage .acoes .btn-primary').focus();
      await outra.keyboard.press('Enter');
      await outra.locator('main h1:focus').waitFor();
      await outra.waitForTimeout(400);
      await fotografar(outra, `${tema}-${idioma}-foco-no-titulo`);
    }
  }
  console.log(`screenshots in ${PASTA_DE_FOTOS}`);
} finally {
  await amb.fechar();
}

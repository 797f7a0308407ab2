// Screenshots of every section and both dialogs in the light and dark themes,
// for looking at by eye: `node testes-navegador/telas/fotos.mjs` after a build.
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
  }
  console.log(`screenshots in ${PASTA_DE_FOTOS}`);
} finally {
  await amb.fechar();
}

// Keyboard use of the four dialogs in demonstration mode: the focus moves into
// the dialog when it opens, Tab and Shift+Tab never leave its card, nothing
// behind the backdrop can take the focus, no key closes it, and the focus comes
// back to the control that opened it.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { abrirAmbiente, ate, irPara } from './apoio.mjs';

let amb;
before(async () => {
  amb = await abrirAmbiente();
});
after(async () => {
  await amb?.fechar();
});

const DIALOGOS = [
  {
    nome: 'letter',
    secao: 'inicio',
    abridor: (p) => p.locator('.stage .screen').getByRole('button', { name: 'Escrever para uma empresa' }),
    fechar: (d) => d.locator('.pay-x'),
  },
  {
    nome: 'follow-up',
    secao: 'inicio',
    abridor: (p) => p.locator('.stage .screen .avisos .advice button').first(),
    fechar: (d) => d.locator('.pay-x'),
  },
  {
    nome: 'delete confirmation',
    secao: 'pessoas',
    abridor: (p) => p.locator('.stage .screen').getByRole('button', { name: 'Apagar esta pessoa e tudo dela' }),
    fechar: (d) => d.getByRole('button', { name: 'Cancelar' }),
  },
  {
    nome: 'import confirmation',
    secao: 'pessoas',
    abridor: (p) => p.locator('.stage .screen').getByRole('button', { name: 'Trazer cópia de outro computador' }),
    fechar: (d) => d.getByRole('button', { name: 'Cancelar' }),
  },
];

// Where the focus is: inside the open dialog's card, on the element marked as
// the opener, or elsewhere (with a short description for the failure message).
const ondeEstaOFoco = (pagina) =>
  pagina.evaluate(() => {
    const a = document.activeElement;
    const cartao = document.querySelector('.modal[role="dialog"] > .card');
    return {
      noCartao: Boolean(cartao && a && cartao.contains(a)),
      noAbridor: Boolean(a && a.hasAttribute('data-abridor')),
      elemento: a ? `${a.tagName.toLowerCase()}.${a.className}` : 'nothing',
    };
  });

async function abrirPeloTeclado(pagina, caso) {
  const abridor = caso.abridor(pagina);
  await abridor.waitFor();
  await abridor.evaluate((b) => {
    document.querySelectorAll('[data-abridor]').forEach((e) => e.removeAttribute('data-abridor'));
    b.setAttribute('data-abridor', '');
    b.focus();
  });
  await pagina.keyboard.press('Enter');
  const dialogo = pagina.locator('.modal[role="dialog"]');
  await dialogo.waitFor();
  return dialogo;
}

describe('dialogs hold the keyboard focus while open', () => {
  for (const caso of DIALOGOS) {
    test(`${caso.nome} dialog`, async () => {
      const { pagina, problemas } = await amb.novaPagina();
      await pagina.locator('.stage .screen').first().waitFor();
      await irPara(pagina, caso.secao);

      const dialogo = await abrirPeloTeclado(pagina, caso);
      await ate(async () => assert.equal((await ondeEstaOFoco(pagina)).noCartao, true, 'focus moves into the dialog'));
      // The dialog is named: by its own label or by its heading.
      const nome = await dialogo.evaluate((d) => {
        const id = d.getAttribute('aria-labelledby');
        return d.getAttribute('aria-label') ?? (id ? document.getElementById(id)?.textContent : null);
      });
      assert.ok(nome && nome.trim().length > 0, 'the dialog has an accessible name');

      // Nothing behind the backdrop can take the focus.
      const foraInerte = await pagina.evaluate(() =>
        ['header.titlebar', 'nav.rail', 'main.stage'].every((s) => document.querySelector(s)?.closest('[inert]')),
      );
      assert.equal(foraInerte, true, 'title bar, rail and section are inert');

      for (const tecla of ['Tab', 'Shift+Tab']) {
        for (let i = 0; i < 20; i++) {
          await pagina.keyboard.press(tecla);
          const foco = await ondeEstaOFoco(pagina);
          assert.equal(foco.noCartao, true, `${tecla} #${i + 1} left the card for ${foco.elemento}`);
        }
      }

      // No key closes a dialog, Escape included.
      await pagina.keyboard.press('Escape');
      assert.equal(await dialogo.count(), 1);

      // Closed by its own button: the focus is back on the opener.
      await caso.fechar(dialogo).click();
      await ate(async () => assert.equal(await dialogo.count(), 0));
      assert.equal((await ondeEstaOFoco(pagina)).noAbridor, true, 'focus back on the opener after the button');
      assert.equal(await pagina.evaluate(() => document.querySelectorAll('[inert]').length), 0);

      // Closed by a click on the backdrop: the same.
      await abrirPeloTeclado(pagina, caso);
      await dialogo.click({ position: { x: 5, y: 5 } });
      await ate(async () => assert.equal(await dialogo.count(), 0));
      assert.equal((await ondeEstaOFoco(pagina)).noAbridor, true, 'focus back on the opener after the backdrop');
      assert.deepEqual(problemas, []);
    });
  }

  test('when the opener is gone, the focus goes to the section heading', async () => {
    // Saving a letter as sent moves to the requests section: the site card's
    // button that opened the dialog is gone.
    const { pagina, problemas } = await amb.novaPagina();
    await pagina.locator('.stage .screen').first().waitFor();
    await irPara(pagina, 'sites');
    const escavador = pagina.locator('li.site').nth(4);
    await escavador.locator('.item').click();
    const dialogo = await abrirPeloTeclado(pagina, {
      abridor: () => escavador.getByRole('button', { name: 'Escrever o pedido' }),
    });
    await dialogo.getByRole('button', { name: 'Já enviei: acompanhar o prazo' }).click();
    await ate(async () => assert.equal(await dialogo.count(), 0));
    await ate(async () =>
      assert.equal(await pagina.evaluate(() => document.activeElement?.matches('main h1') ?? false), true),
    );
    assert.equal(await pagina.evaluate(() => document.activeElement.textContent), 'Seus pedidos e os prazos');
    assert.deepEqual(problemas, []);
  });
});

// The six sections and the two letter dialogs in demonstration mode, in the
// order a person uses them: Brazilian Portuguese, a fixed clock, clean storage.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { abrirAmbiente, ate, irPara, texto, textos } from './apoio.mjs';

let amb;
before(async () => {
  amb = await abrirAmbiente();
});
after(async () => {
  await amb?.fechar();
});

const NOME = 'Ana Beatriz Souza';

async function abrir(opcoes) {
  const aberto = await amb.novaPagina(opcoes);
  await aberto.pagina.locator('.stage .screen').first().waitFor();
  return aberto;
}

describe('demonstration mode, pt-BR', () => {
  test('start screen: reminder, counters, steps and actions', async () => {
    const { pagina, problemas } = await abrir();
    const tela = pagina.locator('.stage .screen');
    assert.equal(await texto(tela.locator('h1')), 'Tire seus dados de onde eles não deveriam estar');
    assert.match(await texto(tela.locator('.eyebrow')), new RegExp(`^${NOME} · `));
    assert.match(await texto(tela.locator('.lead')), /prepara o pedido pela LGPD e lembra/);

    // The sample request is five days past its deadline: one overdue reminder with its button.
    const avisos = tela.locator('.avisos .advice');
    assert.equal(await avisos.count(), 1);
    assert.equal(await avisos.first().getAttribute('class'), 'advice aviso-prazo_vencido');
    assert.equal(await texto(avisos.first().locator('button')), 'Mandar cobrança');

    const contadores = await tela.locator('.stats-row .stat-c').evaluateAll((cs) =>
      cs.map((c) => [c.querySelector('b').textContent, c.querySelector('span').textContent]),
    );
    assert.deepEqual(contadores, [
      ['1', 'sites com seus dados'],
      ['1', 'pedidos aguardando'],
      ['1', 'removidos'],
      ['0', 'conferidos sem nada'],
    ]);

    // Steps 1 and 2 are done (a mark and a request exist); 3 and 4 show their numbers.
    const passos = tela.locator('ol.passos-ini li');
    assert.deepEqual(await textos(passos.locator('.item-t b')), [
      'Procure seu nome nos sites do seu país',
      'Peça a remoção',
      'Acompanhe o prazo',
      'Confira suas senhas',
    ]);
    assert.deepEqual(await textos(passos.locator('.item-ic')), ['', '', '3', '4']);
    assert.equal(await passos.locator('.item-ic svg').count(), 2);

    // The reminder's button opens the follow-up dialog on that request.
    await avisos.first().locator('button').click();
    const dialogo = pagina.locator('.modal[aria-label="Cobrança"]');
    await dialogo.waitFor();
    assert.equal(await texto(dialogo.locator('h2')), 'Cobrança para Escavador');
    await dialogo.click({ position: { x: 5, y: 5 } });
    await ate(async () => assert.equal(await dialogo.count(), 0));

    // A step opens its section; the large actions open the sites and the letter dialog.
    await passos.nth(3).click();
    await pagina.locator('#senha').waitFor();
    await irPara(pagina, 'inicio');
    await tela.getByRole('button', { name: 'Escrever para uma empresa' }).click();
    const carta = pagina.locator('.modal[aria-label="Pedido"]');
    assert.equal(await texto(carta.locator('h2')), 'Pedido para uma empresa');
    await carta.getByRole('button', { name: 'Fechar' }).click();
    await tela.getByRole('button', { name: 'Procurar meus dados' }).click();
    await ate(async () => assert.equal(await texto(pagina.locator('.stage h1')), '7 lugares para conferir'));
    assert.deepEqual(problemas, []);
  });

  test('sites: list, filters, one site opened, its state chips and page field', async () => {
    const { pagina, problemas } = await abrir();
    await irPara(pagina, 'sites');
    const tela = pagina.locator('.stage .screen');
    await ate(async () => assert.equal(await texto(tela.locator('h1')), '7 lugares para conferir'));
    const nomes = () => textos(tela.locator('li.site .item-t b'));
    assert.deepEqual(await nomes(), [
      'Google: Resultados sobre você',
      'Registrato (Banco Central)',
      'Não Me Perturbe',
      'Serasa: sair do Cadastro Positivo',
      'Escavador',
      'Casa dos Dados',
      'Have I Been Pwned',
    ]);

    const filtros = tela.locator('.filtros .fchip');
    assert.equal(await filtros.count(), 2 + 7);
    assert.deepEqual((await textos(filtros)).slice(0, 2), ['Todos', 'Pendentes']);
    await filtros.nth(1).click();
    assert.deepEqual(await nomes(), [
      'Google: Resultados sobre você',
      'Registrato (Banco Central)',
      'Serasa: sair do Cadastro Positivo',
      'Casa dos Dados',
      'Have I Been Pwned',
    ]);
    assert.equal(await filtros.nth(1).getAttribute('aria-pressed'), 'true');
    assert.equal(await filtros.nth(0).getAttribute('aria-pressed'), 'false');
    await filtros.nth(2).click();
    assert.deepEqual(await nomes(), ['Google: Resultados sobre você']);
    await filtros.nth(0).click();

    // A site that takes no requests: only the removal button, no chips, no page field.
    const registrato = tela.locator('li.site').nth(1);
    await registrato.locator('.item').click();
    assert.deepEqual(await textos(registrato.locator('.site-det .acoes button')), ['Abrir o site']);
    assert.equal(await registrato.locator('.estados').count(), 0);

    // Opening another site closes the first.
    const escavador = tela.locator('li.site').nth(4);
    await escavador.locator('.item').click();
    assert.equal(await registrato.getAttribute('class'), 'site');
    assert.equal(await escavador.getAttribute('class'), 'site on');
    assert.equal(await texto(escavador.locator('.item .chip')), 'Pedido feito');
    assert.equal(await escavador.locator('.item .chip').getAttribute('class'), 'chip warn');
    assert.deepEqual(await textos(escavador.locator('.site-det .acoes button')), [
      `Procurar "${NOME}"`,
      'Procurar "Ana B. Souza"',
      'Abrir o site',
      'Escrever o pedido',
    ]);
    assert.deepEqual(await textos(escavador.locator('.site-det .acoes button bdi')), [NOME, 'Ana B. Souza']);
    assert.match(await texto(escavador.locator('.site-det > p')), /conferir 90 dias depois da remoção/);

    const chips = escavador.locator('.estados .fchip');
    assert.equal(await escavador.locator('.estados').getAttribute('aria-label'), 'Situação');
    assert.deepEqual(await textos(chips), ['A conferir', 'Meus dados estão lá', 'Não encontrei', 'Removido']);
    assert.deepEqual(
      await chips.evaluateAll((cs) => cs.map((c) => c.getAttribute('aria-pressed'))),
      ['false', 'true', 'false', 'false'],
    );
    const campo = escavador.locator('#pg-escavador');
    assert.equal(await campo.inputValue(), 'https://www.escavador.com/sobre/000000000/ana-beatriz-souza');
    assert.equal(await campo.getAttribute('placeholder'), 'https://escavador.com/...');

    // A new page address is stored on leaving the field, and the chip keeps it.
    await campo.fill('https://www.escavador.com/sobre/1/ana');
    await chips.nth(2).click();
    await ate(async () => assert.equal(await texto(escavador.locator('.item .chip')), 'Não encontrei'));
    assert.equal(await escavador.locator('.item .chip').getAttribute('class'), 'chip ok');
    assert.equal(await campo.count(), 0);
    await chips.nth(1).click();
    await ate(async () => assert.equal(await texto(escavador.locator('.item .chip')), 'Meus dados estão lá'));
    assert.equal(await escavador.locator('.item .chip').getAttribute('class'), 'chip danger');
    assert.equal(await campo.inputValue(), 'https://www.escavador.com/sobre/1/ana');

    await chips.nth(3).click();
    await ate(async () => assert.equal(await texto(escavador.locator('.item .chip')), 'Removido'));
    await filtros.nth(1).click();
    assert.equal((await nomes()).includes('Escavador'), false);

    // The another-company button opens the letter dialog without a site.
    await tela.getByRole('button', { name: 'Escrever para outra empresa' }).click();
    assert.equal(await texto(pagina.locator('.modal[aria-label="Pedido"] h2')), 'Pedido para uma empresa');
    assert.deepEqual(problemas, []);
  });

  test('letter dialog: type chips, recipient, saving as sent moves to the requests', async () => {
    const { pagina, problemas } = await abrir();
    await irPara(pagina, 'sites');
    const escavador = pagina.locator('li.site').nth(4);
    await escavador.locator('.item').click();
    await escavador.getByRole('button', { name: 'Escrever o pedido' }).click();

    const d = pagina.locator('.modal[aria-label="Pedido"]');
    assert.equal(await texto(d.locator('h2')), 'Pedido para Escavador');
    const assunto = d.locator('#assunto');
    await ate(async () =>
      assert.equal(await assunto.inputValue(), `Pedido de eliminação de dados pessoais (LGPD): ${NOME}`),
    );
    assert.equal(await d.locator('#empresa').inputValue(), 'Escavador');
    assert.equal(
      await d.locator('#paginas').inputValue(),
      'https://www.escavador.com/sobre/000000000/ana-beatriz-souza',
    );
    assert.deepEqual(await textos(d.locator('.incl-c bdi')), [
      'ana.souza@exemplo.com.br',
      '(11) 98765-4321',
      'São Paulo, SP',
    ]);
    assert.deepEqual(await textos(d.locator('#idioma option')), ['Português', 'Inglês', 'Espanhol']);

    const tipos = d.locator('.fchips.col .fchip');
    assert.deepEqual(await textos(tipos), [
      'Apagar meus dados',
      'Saber o que têm sobre mim',
      'Parar de vender e de mandar propaganda',
    ]);
    await tipos.nth(1).click();
    await ate(async () =>
      assert.equal(await assunto.inputValue(), `Pedido de acesso aos meus dados pessoais (LGPD): ${NOME}`),
    );
    assert.match(await d.locator('#corpo').inputValue(), /1\. a confirmação de que vocês tratam dados pessoais/);
    await tipos.nth(2).click();
    await ate(async () => assert.match(await assunto.inputValue(), /^Oposição ao uso dos meus dados/));
    assert.equal(await tipos.nth(2).getAttribute('aria-pressed'), 'true');

    // Copy puts the subject, a blank line and the body (as edited) on the clipboard.
    await d.locator('#corpo').fill('Texto editado.');
    await d.getByRole('button', { name: 'Copiar' }).click();
    await ate(async () =>
      assert.match(await texto(d), /Texto copiado\. Cole no e-mail ou no formulário do site\./),
    );
    assert.equal(
      await pagina.evaluate(() => navigator.clipboard.readText()),
      `${await assunto.inputValue()}\n\nTexto editado.`,
    );

    // The e-mail button waits for an "@" in the recipient.
    const email = d.getByRole('button', { name: 'Abrir no meu e-mail' });
    assert.equal(await email.isDisabled(), true);
    assert.equal(await email.getAttribute('title'), 'Preencha o e-mail da empresa');
    await d.locator('#para').fill('privacidade');
    assert.equal(await email.isDisabled(), true);
    await d.locator('#para').fill('privacidade@escavador.com');
    assert.equal(await email.isDisabled(), false);
    assert.equal(await email.getAttribute('title'), null);

    // A blank company disables both saves.
    const rascunho = d.getByRole('button', { name: 'Guardar rascunho' });
    const enviei = d.getByRole('button', { name: 'Já enviei: acompanhar o prazo' });
    await d.locator('#empresa').fill('   ');
    assert.equal(await rascunho.isDisabled(), true);
    assert.equal(await enviei.isDisabled(), true);
    await d.locator('#empresa').fill('Escavador');
    await enviei.click();

    await ate(async () => assert.equal(await d.count(), 0));
    const tela = pagina.locator('.stage .screen');
    await ate(async () => assert.equal(await texto(tela.locator('h1')), 'Seus pedidos e os prazos'));
    const primeiro = tela.locator('li.site').first();
    assert.equal(await texto(primeiro.locator('.item-t b')), 'Escavador');
    assert.equal(
      await texto(primeiro.locator('.item-t small')),
      'Parar de vender e de mandar propaganda · enviado em 10/11/2026',
    );
    assert.equal(await texto(primeiro.locator('.chip')), 'Aguardando resposta');
    assert.equal(await tela.locator('li.site').count(), 2);
    assert.deepEqual(problemas, []);
  });

  test('requests: state chips, fields saved on leaving them, report notice', async () => {
    const { pagina, problemas } = await abrir();
    await irPara(pagina, 'pedidos');
    const tela = pagina.locator('.stage .screen');
    assert.equal(await texto(tela.locator('.eyebrow')), 'Pedidos · LGPD');
    const pedido = tela.locator('li.site').first();
    assert.equal(
      await texto(pedido.locator('.item-t small')),
      'Apagar meus dados · enviado em 21/10/2026 · prazo vencido',
    );
    assert.equal(await texto(pedido.locator('.chip')), 'Prazo vencido');
    assert.equal(await pedido.locator('.chip').getAttribute('class'), 'chip danger');

    await pedido.locator('.item').click();
    const chips = pedido.locator('.estados .fchip');
    assert.deepEqual(await textos(chips), ['Rascunho', 'Aguardando resposta', 'Em andamento', 'Atendido', 'Recusado']);
    assert.equal(await chips.nth(1).getAttribute('aria-pressed'), 'true');
    assert.equal(await pedido.locator('#env-x1').inputValue(), '2026-10-21');
    assert.deepEqual(await textos(pedido.locator('.site-det .acoes button')), [
      'Mandar cobrança',
      'Reclamar na autoridade',
      'Apagar',
    ]);
    assert.match(await pedido.locator('.site-det .acoes button').first().getAttribute('class'), /btn-primary/);

    // Notes typed and a state chip clicked at once: both reach the record.
    await pedido.locator('#prot-x1').fill('ANPD-2026-1');
    await pedido.locator('#nota-x1').fill('Responderam pedindo documento.');
    await chips.nth(3).click();
    await ate(async () => assert.equal(await texto(pedido.locator('.item .chip')), 'Atendido'));
    assert.deepEqual(await textos(pedido.locator('.site-det .acoes button')), ['Apagar']);
    await irPara(pagina, 'inicio');
    await irPara(pagina, 'pedidos');
    await tela.locator('li.site .item').first().click();
    assert.equal(await tela.locator('#prot-x1').inputValue(), 'ANPD-2026-1');
    assert.equal(await tela.locator('#nota-x1').inputValue(), 'Responderam pedindo documento.');

    // Clearing the sent date makes it a draft; a date typed into a draft sends it.
    await tela.locator('#env-x1').fill('');
    await tela.locator('#nota-x1').focus();
    await ate(async () => assert.equal(await texto(tela.locator('li.site .item .chip')), 'Rascunho'));
    assert.match(await texto(tela.locator('li.site .item-t small')), /não enviado$/);
    await tela.locator('#env-x1').fill('2026-11-09');
    await tela.locator('#nota-x1').focus();
    await ate(async () => assert.equal(await texto(tela.locator('li.site .item .chip')), 'Aguardando resposta'));
    assert.match(await texto(tela.locator('li.site .item-t small')), /enviado em 09\/11\/2026$/);

    await tela.getByRole('button', { name: 'Salvar relatório' }).click();
    const aviso = tela.locator('.advice');
    await aviso.waitFor();
    const caminho = 'C:\\Users\\ana\\Documents\\Pedidos de privacidade - Ana Beatriz Souza.html';
    assert.equal(
      await texto(aviso.locator('span').first()),
      `Relatório salvo em ${caminho}. Anexe à reclamação, junto com as cópias dos e-mails.`,
    );
    assert.equal(await texto(aviso.locator('bdi')), caminho);
    assert.equal(await texto(aviso.locator('button')), 'Abrir');

    // Delete removes the request at once, without a question.
    await tela.getByRole('button', { name: 'Apagar', exact: true }).click();
    await ate(async () => assert.equal(await texto(tela.locator('h1')), 'Nenhum pedido ainda'));
    assert.deepEqual(await textos(tela.locator('.acoes button')), ['Novo pedido']);
    assert.deepEqual(problemas, []);
  });

  test('follow-up dialog: letter, copy, mark as sent', async () => {
    const { pagina, problemas } = await abrir();
    await irPara(pagina, 'pedidos');
    await pagina.locator('li.site .item').first().click();
    await pagina.getByRole('button', { name: 'Mandar cobrança' }).click();
    const d = pagina.locator('.modal[aria-label="Cobrança"]');
    assert.equal(await texto(d.locator('h2')), 'Cobrança para Escavador');
    const assunto = d.getByRole('textbox', { name: 'Assunto' });
    await ate(async () =>
      assert.equal(await assunto.inputValue(), 'Cobrança: pedido de dados pessoais sem resposta desde 21/10/2026'),
    );
    const corpo = await d.getByRole('textbox', { name: 'Texto' }).inputValue();
    assert.match(corpo, /^À empresa Escavador,\nA\/C encarregado de proteção de dados\n/);
    assert.equal(await d.getByRole('button', { name: 'Abrir no meu e-mail' }).isDisabled(), false);
    assert.match(await texto(d.locator('.pay-b p').first()), /^ Reclamação: .+\. Abrir o site da autoridade$/);

    await d.getByRole('button', { name: 'Copiar' }).click();
    await ate(async () => assert.match(await texto(d.locator('.pay-b p').last()), /Texto copiado\./));
    assert.equal(
      await pagina.evaluate(() => navigator.clipboard.readText()),
      `${await assunto.inputValue()}\n\n${corpo}`,
    );

    // A click inside the card keeps the dialog; marking as sent closes it and stores today.
    await d.locator('.pay-h').click();
    assert.equal(await d.count(), 1);
    await d.getByRole('button', { name: 'Já enviei a cobrança' }).click();
    await ate(async () => assert.equal(await d.count(), 0));
    await ate(async () =>
      assert.equal(
        await texto(pagina.locator('li.site .site-det .acoes button').first()),
        'Mandar cobrança (última em 10/11/2026)',
      ),
    );
    assert.deepEqual(problemas, []);
  });

  test('people: new person, chips, copy out and in, deleting both leads to the empty start', async () => {
    const { pagina, problemas } = await abrir();
    await irPara(pagina, 'pessoas');
    const tela = pagina.locator('.stage .screen');
    assert.equal(await texto(tela.locator('.eyebrow')), 'Dados da pessoa');
    assert.equal(await texto(tela.locator('h1')), NOME);
    assert.equal(await tela.locator('.pessoas-pe .fchips').count(), 0);

    await tela.getByRole('button', { name: 'Proteger outra pessoa' }).click();
    assert.equal(await texto(tela.locator('.eyebrow')), 'Nova pessoa');
    assert.equal(await texto(tela.locator('h1')), 'Quem mais você quer proteger?');
    const salvar = tela.getByRole('button', { name: 'Salvar e ver os sites' });
    assert.equal(await salvar.isDisabled(), true);
    await tela.locator('#nome').fill('   ');
    assert.equal(await salvar.isDisabled(), true);
    assert.equal(await tela.locator('#pais').inputValue(), 'br');
    await tela.locator('#nome').fill('Bruno Lima');
    await tela.locator('#emails').fill('bruno@exemplo.com\n\n   ');
    await salvar.click();

    // The new person is selected and the screen stays on people, now with chips.
    await ate(async () => assert.equal(await texto(tela.locator('h1')), 'Bruno Lima'));
    assert.equal(await tela.locator('#emails').inputValue(), 'bruno@exemplo.com');
    const chips = tela.locator('.pessoas-pe .fchips .fchip');
    assert.deepEqual(await textos(chips), [NOME, 'Bruno Lima']);
    assert.equal(await chips.nth(1).getAttribute('aria-pressed'), 'true');
    await chips.nth(0).click();
    assert.equal(await texto(tela.locator('h1')), NOME);

    await tela.getByRole('button', { name: 'Salvar', exact: true }).click();
    await ate(async () => assert.equal(await texto(tela.locator('.acoes .muted')), 'Salvo.'));

    await tela.getByRole('button', { name: 'Salvar cópia' }).click();
    await ate(async () =>
      assert.equal(
        await texto(tela.locator('.pessoas-pe > p')),
        ' Cópia salva em C:\\Users\\ana\\Documents\\sorvanta-copia.json.',
      ),
    );

    // Import asks first; cancelling closes without a note change.
    await tela.getByRole('button', { name: 'Trazer cópia de outro computador' }).click();
    const confirmacao = pagina.locator('.modal');
    assert.equal(await texto(confirmacao.locator('h2')), 'Trocar os dados deste computador?');
    assert.equal(
      await texto(confirmacao.locator('p')),
      'Os dados deste computador serão substituídos pelos da cópia. Se quiser, salve uma cópia antes.',
    );
    await confirmacao.getByRole('button', { name: 'Cancelar' }).click();
    assert.equal(await confirmacao.count(), 0);
    await tela.getByRole('button', { name: 'Trazer cópia de outro computador' }).click();
    await confirmacao.getByRole('button', { name: 'Escolher a cópia' }).click();
    await ate(async () => assert.equal(await texto(tela.locator('.pessoas-pe > p')), ' Cópia trazida.'));
    assert.equal(await confirmacao.count(), 0);

    await tela.getByRole('button', { name: 'Apagar esta pessoa e tudo dela' }).click();
    assert.equal(await texto(confirmacao.locator('h2')), `Apagar ${NOME}?`);
    await confirmacao.getByRole('button', { name: 'Apagar', exact: true }).click();
    await ate(async () => assert.equal(await texto(tela.locator('h1')), 'Bruno Lima'));
    assert.equal(await tela.locator('.pessoas-pe .fchips').count(), 0);

    await tela.getByRole('button', { name: 'Apagar esta pessoa e tudo dela' }).click();
    await confirmacao.getByRole('button', { name: 'Apagar', exact: true }).click();
    await ate(async () => assert.equal(await texto(tela.locator('.eyebrow')), 'Para começar'));
    assert.equal(await texto(tela.locator('h1')), 'De quem são os dados que você quer tirar da internet?');
    assert.equal(await texto(tela.getByRole('button', { name: 'Salvar e ver os sites' })), 'Salvar e ver os sites');
    assert.deepEqual(problemas, []);
  });

  test('password: disabled when empty, leaked and clean results, field emptied, eye toggle', async () => {
    const { pagina, problemas } = await abrir();
    await irPara(pagina, 'senha');
    const tela = pagina.locator('.stage .screen');
    const campo = tela.locator('#senha');
    const conferir = tela.getByRole('button', { name: 'Conferir' });
    assert.equal(await conferir.isDisabled(), true);
    assert.equal(await campo.getAttribute('dir'), 'ltr');
    assert.equal(await campo.getAttribute('type'), 'password');

    const olho = tela.getByRole('button', { name: 'Mostrar' });
    await campo.fill('123mudar');
    await olho.click();
    assert.equal(await campo.getAttribute('type'), 'text');
    assert.equal(await campo.inputValue(), '123mudar');
    await tela.getByRole('button', { name: 'Esconder' }).click();
    assert.equal(await campo.getAttribute('type'), 'password');

    await conferir.click();
    assert.equal(await conferir.isDisabled(), true);
    const alerta = tela.locator('.alert');
    await alerta.waitFor();
    assert.equal(await alerta.getAttribute('class'), 'alert');
    assert.equal(await texto(alerta.locator('h2')), 'Já vazou: apareceu 2.417.896 vezes');
    assert.equal(await campo.inputValue(), '');

    await campo.fill('uma frase longa e rara');
    await campo.press('Enter');
    await ate(async () => assert.equal(await alerta.getAttribute('class'), 'alert alert-ok'));
    assert.equal(await texto(alerta.locator('h2')), 'Não aparece nos vazamentos conhecidos');
    assert.notEqual(await texto(alerta.locator('p')), '');
    assert.equal(await campo.inputValue(), '');

    // Enter on an empty field sends nothing: the answer stays.
    await campo.press('Enter');
    assert.equal(await texto(alerta.locator('h2')), 'Não aparece nos vazamentos conhecidos');
    assert.equal(await pagina.evaluate(() => JSON.stringify(localStorage).includes('rara')), false);
    assert.deepEqual(problemas, []);
  });

  test('tips: six tips with the re-check interval', async () => {
    const { pagina, problemas } = await abrir();
    await irPara(pagina, 'dicas');
    const tela = pagina.locator('.stage .screen');
    assert.equal(await texto(tela.locator('.eyebrow')), 'Como se proteger');
    assert.equal(await texto(tela.locator('h1')), 'Para os seus dados não voltarem');
    assert.deepEqual(await textos(tela.locator('li .item-t b')), [
      'Dê menos dados no cadastro',
      'Um e-mail para cadastros',
      'Senha diferente em cada lugar',
      'Perfil público com menos detalhes',
      'Pergunte de onde tiraram seus dados',
      'Confira de tempos em tempos',
    ]);
    assert.deepEqual(await textos(tela.locator('li .item-ic')), ['1', '2', '3', '4', '5', '6']);
    assert.equal(
      await texto(tela.locator('li .item-t span').last()),
      'Sites de busca de pessoas republicam dados novos. O app lembra de conferir 90 dias depois de cada remoção.',
    );
    assert.deepEqual(problemas, []);
  });
});

// The screens inside the application: a fake native bridge records every
// command with its arguments and answers from a script, so each action's exact
// command, and the sentence shown for each kind of rejection, can be checked.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { BRASIL, HOJE, abrirAmbiente, ate, chamadas, irPara, leituras, limparChamadas, ponteFalsa, responder, texto } from './apoio.mjs';

let amb;
before(async () => {
  amb = await abrirAmbiente();
});
after(async () => {
  await amb?.fechar();
});

const ANA = {
  id: 'a1',
  nome: 'Ana Lima',
  outros_nomes: [],
  emails: ['ana@exemplo.com'],
  telefones: ['11 99999-0000'],
  enderecos: ['Recife'],
  pais: 'br',
};
const PEDIDO = {
  id: 'r1',
  pessoa: 'a1',
  site: 'escavador',
  empresa: 'Escavador',
  para: 'dpo@escavador.com',
  lei: 'lgpd',
  pais: 'br',
  tipo: 'exclusao',
  idioma: 'pt',
  criado: HOJE - 30,
  enviado: HOJE - 30,
  estado: 'enviado',
  protocolo: '',
  notas: '',
  cobrado: null,
  encerrado: null,
};
const MARCA = {
  pessoa: 'a1',
  site: 'escavador',
  estado: 'encontrado',
  quando: HOJE - 31,
  pagina: 'https://escavador.com/p/1',
  nota: 'vista em outubro',
};
const PORTUGAL = {
  ...BRASIL,
  pais: 'pt',
  nome: 'Portugal',
  lei: { lei: 'gdpr', sigla: 'RGPD', nome: 'Regulamento Geral', nota: 'Vale na UE.' },
  autoridade: 'CNPD',
  autoridade_url: 'https://www.cnpd.pt/queixa',
  prazos: [
    ['exclusao', { tipo: 'meses', dias: 1 }, '1 mês'],
    ['acesso', { tipo: 'meses', dias: 1 }, '1 mês'],
    ['oposicao', { tipo: 'meses', dias: 1 }, '1 mês'],
  ],
};
const ESCAVADOR = {
  id: 'escavador',
  nome: 'Escavador',
  dominio: 'escavador.com',
  paises: ['br'],
  categoria: 'registro_publico',
  mostra: 'Processos e diários oficiais.',
  busca: 'https://www.google.com/search?q={q}',
  remocao: 'https://www.escavador.com/remover',
  como: ['Abra a página.', 'Peça a remoção.'],
  pedido: 'carta',
  idioma: null,
  reaparece: true,
  categoria_nome: 'Registro público',
  buscas: [['Ana Lima', 'https://www.google.com/search?q=%22Ana%20Lima%22']],
};
const CARTA = { assunto: 'Pedido de eliminação (LGPD): Ana Lima', corpo: 'Prezados,\n\nPeço a eliminação.\n', idioma: 'pt' };

function painelCom({ pessoas = [ANA], pedidos = [PEDIDO], marcas = [MARCA], avisos } = {}) {
  return {
    dados: { pessoas, pedidos, marcas },
    avisos: avisos ?? [
      { tipo: 'prazo_vencido', pessoa: 'a1', pedido: 'r1', site: 'escavador', dia: HOJE - 15, texto: 'Escavador passou do prazo.' },
    ],
  };
}

function respostasPadrao(extra = {}) {
  return {
    sobre: { ok: { url: 'https://sorvanta.app', versao: '0.1.1', catalogo_conferido: '2026-10-29' } },
    definir_idioma: { ok: 'pt-BR' },
    paises: { ok: [BRASIL, PORTUGAL] },
    painel: { ok: painelCom() },
    sites: { ok: [ESCAVADOR] },
    carta: { ok: CARTA },
    cobranca: { ok: { assunto: 'Cobrança: sem resposta', corpo: 'Prezados,\n\nCobro.\n', idioma: 'pt' } },
    salvar_pedido: { ok: PEDIDO },
    salvar_pessoa: { ok: ANA },
    ...extra,
  };
}

async function abrir(extra) {
  const aberto = await amb.novaPagina({ ponte: ponteFalsa(respostasPadrao(extra)) });
  await aberto.pagina.locator('.stage .screen').first().waitFor();
  await ate(async () => assert.ok((await chamadas(aberto.pagina)).some(([c]) => c === 'painel')));
  await leituras(aberto.pagina);
  return aberto;
}

// The calls made since the last clearing, without the frame's dashboard re-reads.
async function feitas(pagina) {
  return (await limparChamadas(pagina)).filter(([c]) => c !== 'painel');
}
const releu = async (pagina) => (await leituras(pagina)) > 0;

// The native side as far as a field's save and the dialog opened right after it
// go: marks and requests kept and handed back by the next `painel` (texts
// trimmed, as stored), saves that answer only after `ms` (or fail then with
// `window.__falhaDaGravacao` when set), and a letter that lists its pages.
async function lembrarDoQueGuarda(pagina, ms) {
  await pagina.evaluate((espera) => {
    const r = window.__respostas;
    const { dados, avisos } = structuredClone(r.painel.ok);
    const gravar = (feito) => {
      if (window.__falhaDaGravacao) return { falha: window.__falhaDaGravacao, ms: espera };
      return { ok: feito(), ms: espera };
    };
    r.painel = () => ({ ok: { dados: structuredClone(dados), avisos } });
    r.marcar = ({ marca }) =>
      gravar(() => {
        dados.marcas = dados.marcas.filter((m) => m.pessoa !== marca.pessoa || m.site !== marca.site);
        dados.marcas.push({ ...marca, pagina: marca.pagina.trim() });
        return null;
      });
    r.salvar_pedido = ({ pedido }) =>
      gravar(() => {
        const guardado = { ...pedido, protocolo: pedido.protocolo.trim(), notas: pedido.notas.trim() };
        dados.pedidos = dados.pedidos.map((p) => (p.id === guardado.id ? guardado : p));
        return guardado;
      });
    r.carta = ({ p }) => {
      const paginas = p.identificacao.paginas.map((x) => x.trim()).filter((x) => x !== '');
      const linhas = ['Prezados,', '', `Meu nome é ${p.identificacao.nome}.`];
      if (paginas.length > 0) linhas.push('', 'Páginas com os meus dados:', ...paginas);
      return { ok: { assunto: 'Pedido', corpo: `${linhas.join('\n')}\n`, idioma: p.idioma } };
    };
  }, ms);
}
const falharGravacoes = (pagina, falha) => pagina.evaluate((f) => (window.__falhaDaGravacao = f), falha);
// Long enough that the dialog is asked for while the field's save is still out.
const GRAVACAO_LENTA_MS = 400;

describe('inside the application, through the native bridge', () => {
  test('sites: list asked for the person, marks, links and their rejections', async () => {
    const { pagina, problemas } = await abrir({
      abrir_link: [{ falha: { erro: 'endereco_nao_permitido', url: 'https://x' } }, { ok: null }],
      marcar: [{ ok: null }, { ok: null }, { falha: 'falhou o disco' }],
    });
    await limparChamadas(pagina);
    await irPara(pagina, 'sites');
    await ate(async () => assert.deepEqual(await feitas(pagina), [['sites', { pessoa: 'a1' }]]));
    const site = pagina.locator('li.site').first();
    await site.locator('.item').click();

    await site.getByRole('button', { name: 'Procurar meu nome' }).click();
    const erro = pagina.locator('.stage .erro-box');
    await ate(async () =>
      assert.equal(await texto(erro), 'Por segurança, o app só abre os endereços do próprio catálogo.'),
    );
    await site.getByRole('button', { name: 'Abrir o site' }).click();
    await ate(async () =>
      assert.deepEqual(await feitas(pagina), [
        ['abrir_link', { url: 'https://www.google.com/search?q=%22Ana%20Lima%22' }],
        ['abrir_link', { url: 'https://www.escavador.com/remover' }],
      ]),
    );

    // A page typed and a chip clicked right away: the chip's mark keeps the new page.
    await site.locator('#pg-escavador').fill('https://escavador.com/p/2');
    await site.getByRole('button', { name: 'Removido' }).click();
    await ate(async () =>
      assert.deepEqual(await feitas(pagina), [
        ['marcar', { marca: { ...MARCA, quando: HOJE, pagina: 'https://escavador.com/p/2' } }],
        ['marcar', { marca: { ...MARCA, estado: 'removido', quando: HOJE, pagina: 'https://escavador.com/p/2' } }],
      ]),
    );

    // A mark rejected with a plain text: the disk sentence, and no re-read.
    await ate(async () => assert.ok(await releu(pagina)));
    await limparChamadas(pagina);
    await leituras(pagina);
    await site.getByRole('button', { name: 'Não encontrei' }).click();
    await ate(async () =>
      assert.equal(await texto(erro), 'Não foi possível guardar neste computador (falhou o disco).'),
    );
    assert.equal(await releu(pagina), false);

    await site.getByRole('button', { name: 'Escrever o pedido' }).click();
    await pagina.locator('.modal[aria-label="Pedido"]').waitFor();
    assert.deepEqual(problemas, []);
  });

  test('letter dialog: the letter asked, the e-mail opened, the request saved or refused', async () => {
    const { pagina, problemas } = await abrir({
      salvar_pedido: [{ falha: { erro: 'vazio' } }, { ok: PEDIDO }],
      abrir_email: { falha: 'no mail program' },
    });
    await irPara(pagina, 'sites');
    const site = pagina.locator('li.site').first();
    await site.locator('.item').click();
    await limparChamadas(pagina);
    await site.getByRole('button', { name: 'Escrever o pedido' }).click();
    const d = pagina.locator('.modal[aria-label="Pedido"]');
    const identificacao = {
      nome: 'Ana Lima',
      emails: ['ana@exemplo.com'],
      telefones: ['11 99999-0000'],
      enderecos: ['Recife'],
      paginas: ['https://escavador.com/p/1'],
      outro: '',
    };
    const pedidoDeCarta = { lei: 'lgpd', pais: 'br', tipo: 'exclusao', idioma: 'pt', empresa: 'Escavador', identificacao };
    await ate(async () => assert.deepEqual(await feitas(pagina), [['carta', { p: pedidoDeCarta }]]));
    await ate(async () => assert.equal(await d.locator('#corpo').inputValue(), CARTA.corpo));

    // Another country changes the law but keeps the letter language; unchecking drops the e-mail.
    await d.locator('#lei').selectOption('pt');
    await d.locator('.incl-c input').first().uncheck();
    assert.match(await texto(d.locator('.carta-g .campos > p')), /Prazo de resposta: 1 mês\. Se não responderem: CNPD\./);
    await ate(async () =>
      assert.deepEqual(await feitas(pagina), [
        ['carta', { p: { ...pedidoDeCarta, lei: 'gdpr', pais: 'pt' } }],
        ['carta', { p: { ...pedidoDeCarta, lei: 'gdpr', pais: 'pt', identificacao: { ...identificacao, emails: [] } } }],
      ]),
    );

    await d.locator('#corpo').fill('Corpo editado.');
    await d.locator('#para').fill(' dpo@escavador.com ');
    await d.getByRole('button', { name: 'Abrir no meu e-mail' }).click();
    await ate(async () =>
      assert.deepEqual(await feitas(pagina), [
        ['abrir_email', { para: ' dpo@escavador.com ', carta: { ...CARTA, corpo: 'Corpo editado.' } }],
      ]),
    );
    assert.equal(await d.locator('.erro-box').count(), 0);

    const esperado = {
      id: '',
      pessoa: 'a1',
      site: 'escavador',
      empresa: 'Escavador',
      para: ' dpo@escavador.com ',
      lei: 'gdpr',
      pais: 'pt',
      tipo: 'exclusao',
      idioma: 'pt',
      criado: HOJE,
      enviado: null,
      estado: 'rascunho',
      protocolo: '',
      notas: '',
      cobrado: null,
      encerrado: null,
    };
    await d.getByRole('button', { name: 'Guardar rascunho' }).click();
    await ate(async () => assert.equal(await texto(d.locator('.erro-box')), 'Faltou preencher o nome.'));
    assert.deepEqual(await feitas(pagina), [['salvar_pedido', { pedido: esperado }]]);
    assert.equal(await d.locator('#para').inputValue(), ' dpo@escavador.com ');

    await d.getByRole('button', { name: 'Já enviei: acompanhar o prazo' }).click();
    await ate(async () => assert.equal(await d.count(), 0));
    assert.deepEqual(await feitas(pagina), [
      ['salvar_pedido', { pedido: { ...esperado, enviado: HOJE, estado: 'enviado' } }],
    ]);
    await ate(async () => assert.equal(await texto(pagina.locator('.stage h1')), 'Seus pedidos e os prazos'));
    assert.deepEqual(problemas, []);
  });

  test('requests: each control sends the whole request; report saved under a plain name', async () => {
    const estranha = { ...ANA, nome: 'Ana/Lima\\Souza: "A*B?" <x>|y\u0001z' };
    const { pagina, problemas } = await abrir({
      painel: { ok: painelCom({ pessoas: [estranha] }) },
      salvar_pedido: [{ ok: PEDIDO }, { ok: PEDIDO }, { falha: { erro: 'nao_existe', id: 'r1' } }],
      'plugin:dialog|save': [{ ok: null }, { ok: '/home/ana/relatorio.html' }],
      salvar_relatorio: { ok: '/home/ana/relatorio (2).html' },
      abrir_relatorio: { falha: 'não é relatório' },
    });
    await irPara(pagina, 'pedidos');
    const tela = pagina.locator('.stage .screen');
    await tela.locator('li.site .item').first().click();
    await limparChamadas(pagina);

    await tela.getByRole('button', { name: 'Recusado' }).click();
    await tela.locator('#prot-r1').fill(' 123 ');
    await tela.locator('#nota-r1').focus();
    await ate(async () =>
      assert.deepEqual(await feitas(pagina), [
        ['salvar_pedido', { pedido: { ...PEDIDO, estado: 'recusado', encerrado: HOJE } }],
        ['salvar_pedido', { pedido: { ...PEDIDO, estado: 'recusado', encerrado: HOJE, protocolo: ' 123 ' } }],
      ]),
    );

    // A rejected save: the error sentence above the list, without the id.
    await tela.locator('#env-r1').fill('2026-11-01');
    await tela.locator('#nota-r1').focus();
    await ate(async () =>
      assert.equal(
        await texto(tela.locator('.erro-box')),
        'Não encontramos esse registro. Ele pode ter sido apagado.',
      ),
    );
    const [[comando, { pedido }]] = await feitas(pagina);
    assert.equal(comando, 'salvar_pedido');
    assert.equal(pedido.enviado, Math.floor(Date.UTC(2026, 10, 1) / 86_400_000));
    assert.equal(pedido.protocolo, ' 123 ');

    await tela.getByRole('button', { name: 'Mandar cobrança' }).click();
    await pagina.locator('.modal[aria-label="Cobrança"]').waitFor();
    await pagina.locator('.modal[aria-label="Cobrança"] .pay-x').click();
    await tela.getByRole('button', { name: 'Reclamar na autoridade' }).click();
    await tela.getByRole('button', { name: 'Apagar', exact: true }).click();
    await ate(async () =>
      assert.deepEqual(await feitas(pagina), [
        ['cobranca', { pedido: 'r1' }],
        ['abrir_link', { url: 'https://www.gov.br/anpd/reclamacao' }],
        ['apagar_pedido', { id: 'r1' }],
      ]),
    );

    // The suggested name never leaves its folder: separators, reserved and control characters are replaced.
    const dialogo = {
      options: {
        title: 'Salvar o relatório como',
        defaultPath: 'Pedidos de privacidade - Ana-Lima-Souza- -A-B-- -x--y z.html',
        filters: [{ name: 'Página (HTML)', extensions: ['html'] }],
      },
    };
    await tela.getByRole('button', { name: 'Salvar relatório' }).click();
    await ate(async () => assert.deepEqual(await feitas(pagina), [['plugin:dialog|save', dialogo]]));
    assert.equal(await tela.locator('.advice').count(), 0);
    await tela.getByRole('button', { name: 'Salvar relatório' }).click();
    await ate(async () =>
      assert.deepEqual(await feitas(pagina), [
        ['plugin:dialog|save', dialogo],
        ['salvar_relatorio', { pessoa: 'a1', destino: '/home/ana/relatorio.html' }],
      ]),
    );
    const aviso = tela.locator('.advice');
    assert.equal(await texto(aviso.locator('bdi')), '/home/ana/relatorio (2).html');
    await aviso.getByRole('button', { name: 'Abrir' }).click();
    await ate(async () =>
      assert.deepEqual(await feitas(pagina), [['abrir_relatorio', { caminho: '/home/ana/relatorio (2).html' }]]),
    );
    assert.deepEqual(problemas, []);
  });

  test('follow-up dialog: letter of the request, e-mail, authority, today stored as cobrado', async () => {
    const { pagina, problemas } = await abrir({ salvar_pedido: { falha: { erro: 'disco', mensagem: 'cheio' } } });
    await limparChamadas(pagina);
    await pagina.getByRole('button', { name: 'Mandar cobrança' }).click();
    const d = pagina.locator('.modal[aria-label="Cobrança"]');
    await ate(async () => assert.equal(await d.getByRole('textbox', { name: 'Assunto' }).inputValue(), 'Cobrança: sem resposta'));
    await d.getByRole('button', { name: 'Abrir no meu e-mail' }).click();
    await d.getByRole('button', { name: 'Abrir o site da autoridade' }).click();
    assert.equal(await texto(d.locator('.pay-b p').first()), ' Reclamação: ANPD. Abrir o site da autoridade');
    await d.getByRole('button', { name: 'Já enviei a cobrança' }).click();
    // A failed save is not shown: the dialog closes and the dashboard is read again.
    await ate(async () => assert.equal(await d.count(), 0));
    await ate(async () => assert.ok(await releu(pagina)));
    assert.deepEqual(await feitas(pagina), [
      ['cobranca', { pedido: 'r1' }],
      ['abrir_email', { para: 'dpo@escavador.com', carta: { assunto: 'Cobrança: sem resposta', corpo: 'Prezados,\n\nCobro.\n', idioma: 'pt' } }],
      ['abrir_link', { url: 'https://www.gov.br/anpd/reclamacao' }],
      ['salvar_pedido', { pedido: { ...PEDIDO, cobrado: HOJE } }],
    ]);
    assert.equal(await pagina.locator('.erro-box').count(), 0);
    assert.deepEqual(problemas, []);
  });

  // Leaving a field saves it, and the click or key that leaves it may already be
  // the one that opens a dialog next to it. Each case types, then opens at once.
  const ABRIR_LOGO = [
    { nome: 'by a click', abrir: (botao) => botao.click() },
    {
      nome: 'by the keyboard',
      abrir: async (botao, pagina, tecla) => {
        for (let i = 0; i < 10 && !(await botao.evaluate((b) => b === document.activeElement)); i++) {
          await pagina.keyboard.press(tecla);
        }
        await pagina.keyboard.press('Enter');
      },
    },
    { nome: 'by a click, when the save fails', abrir: (botao) => botao.click(), falha: true },
  ];
  const DISCO_CHEIO = { erro: 'disco', mensagem: 'cheio' };

  for (const caso of ABRIR_LOGO) {
    test(`sites: the letter holds the page just typed, opened ${caso.nome}`, async () => {
      const ENDERECO = 'https://escavador.com/p/2';
      const { pagina, problemas } = await abrir({ painel: { ok: painelCom({ marcas: [{ ...MARCA, pagina: '' }] }) } });
      await lembrarDoQueGuarda(pagina, GRAVACAO_LENTA_MS);
      if (caso.falha) await falharGravacoes(pagina, DISCO_CHEIO);
      await irPara(pagina, 'sites');
      const site = pagina.locator('li.site').first();
      await site.locator('.item').click();
      const botao = site.getByRole('button', { name: 'Escrever o pedido' });
      await site.locator('#pg-escavador').fill(ENDERECO);
      await limparChamadas(pagina);
      // The letter button stands above the chips and the field: Shift+Tab reaches it.
      await caso.abrir(botao, pagina, 'Shift+Tab');
      const d = pagina.locator('.modal[aria-label="Pedido"]');

      if (caso.falha) {
        // The page was not stored: the error, and no letter that looks as if it were.
        await ate(async () =>
          assert.equal(await texto(pagina.locator('.stage .erro-box')), 'Não foi possível guardar neste computador (cheio).'),
        );
        assert.equal(await d.count(), 0);
        // Asked again, the letter still takes the page that the field shows.
        await botao.click();
      }
      await ate(async () => assert.match(await d.locator('#corpo').inputValue(), /Páginas com os meus dados:\nhttps:\/\/escavador\.com\/p\/2\n/));
      assert.equal(await d.locator('#paginas').inputValue(), ENDERECO);
      const cartas = (await chamadas(pagina)).filter(([c]) => c === 'carta');
      assert.deepEqual(
        cartas.map(([, { p }]) => p.identificacao.paginas),
        cartas.map(() => [ENDERECO]),
        'no letter was asked from the mark before the page',
      );
      assert.deepEqual(problemas, []);
    });
  }

  for (const caso of ABRIR_LOGO) {
    test(`follow-up dialog: marking it sent keeps the field just typed, opened ${caso.nome}`, async () => {
      const { pagina, problemas } = await abrir();
      await lembrarDoQueGuarda(pagina, GRAVACAO_LENTA_MS);
      if (caso.falha) await falharGravacoes(pagina, DISCO_CHEIO);
      await irPara(pagina, 'pedidos');
      const tela = pagina.locator('.stage .screen');
      await tela.locator('li.site .item').first().click();
      // The notes come right before the follow-up button: Tab reaches it.
      await tela.locator('#nota-r1').fill(' ligaram dia 3 ');
      await caso.abrir(tela.getByRole('button', { name: 'Mandar cobrança' }), pagina, 'Tab');
      const d = pagina.locator('.modal[aria-label="Cobrança"]');

      if (caso.falha) {
        await ate(async () =>
          assert.equal(await texto(tela.locator('.erro-box')), 'Não foi possível guardar neste computador (cheio).'),
        );
        assert.equal(await d.count(), 0);
        assert.deepEqual(problemas, []);
        return;
      }
      await limparChamadas(pagina);
      await d.getByRole('button', { name: 'Já enviei a cobrança' }).click();
      await ate(async () => assert.equal(await d.count(), 0));
      assert.deepEqual(
        (await chamadas(pagina)).filter(([c]) => c === 'salvar_pedido'),
        [['salvar_pedido', { pedido: { ...PEDIDO, notas: 'ligaram dia 3', cobrado: HOJE } }]],
      );
      assert.deepEqual(problemas, []);
    });
  }

  test('people: person saved, copy out and in through the file dialogs, rejections', async () => {
    const { pagina, problemas } = await abrir({
      salvar_pessoa: [{ falha: 'invalid args `pessoa` for command `salvar_pessoa`: x' }, { ok: ANA }],
      'plugin:dialog|save': { ok: '/home/ana/copia.json' },
      'plugin:dialog|open': [{ ok: null }, { ok: '/home/ana/velha.json' }],
      exportar: { ok: null },
      importar: { falha: { erro: 'disco', mensagem: 'cópia inválida' } },
      apagar_pessoa: [{ falha: { erro: 'disco', mensagem: 'x' } }, { ok: null }],
    });
    await irPara(pagina, 'pessoas');
    const tela = pagina.locator('.stage .screen');
    await limparChamadas(pagina);
    await tela.locator('#outros').fill('  Ana L.  \n\n   ');
    await tela.getByRole('button', { name: 'Salvar', exact: true }).click();
    const erro = tela.locator('.erro-box');
    await ate(async () =>
      assert.equal(
        await texto(erro),
        'Não foi possível guardar neste computador (invalid args `pessoa` for command `salvar_pessoa`: x).',
      ),
    );
    await tela.getByRole('button', { name: 'Salvar', exact: true }).click();
    await ate(async () => assert.equal(await erro.count(), 0));
    await ate(async () => assert.ok(await releu(pagina)));
    assert.deepEqual(await feitas(pagina), [
      ['salvar_pessoa', { pessoa: { ...ANA, outros_nomes: ['  Ana L.  '] } }],
      ['salvar_pessoa', { pessoa: { ...ANA, outros_nomes: ['  Ana L.  '] } }],
    ]);

    await tela.getByRole('button', { name: 'Salvar cópia' }).click();
    const nota = tela.locator('.pessoas-pe > p');
    await ate(async () => assert.equal(await texto(nota), ' Cópia salva em /home/ana/copia.json.'));
    assert.deepEqual(await feitas(pagina), [
      [
        'plugin:dialog|save',
        {
          options: {
            title: 'Salvar a cópia dos seus dados',
            defaultPath: 'sorvanta-copia.json',
            filters: [{ name: 'Cópia do Sorvanta', extensions: ['json'] }],
          },
        },
      ],
      ['exportar', { destino: '/home/ana/copia.json' }],
    ]);

    // The open dialog comes only after the confirmation; a cancelled one still re-reads.
    const confirmacao = pagina.locator('.modal');
    await tela.getByRole('button', { name: 'Trazer cópia de outro computador' }).click();
    assert.deepEqual(await feitas(pagina), []);
    await confirmacao.getByRole('button', { name: 'Escolher a cópia' }).click();
    await ate(async () => assert.equal(await confirmacao.count(), 0));
    const abrirCopia = {
      options: {
        title: 'Escolha a cópia do Sorvanta',
        filters: [{ name: 'Cópia do Sorvanta', extensions: ['json'] }],
        multiple: false,
        directory: false,
      },
    };
    await ate(async () => assert.ok(await releu(pagina)));
    assert.deepEqual(await feitas(pagina), [['plugin:dialog|open', abrirCopia]]);
    assert.equal(await texto(nota), ' Cópia salva em /home/ana/copia.json.');

    await tela.getByRole('button', { name: 'Trazer cópia de outro computador' }).click();
    await confirmacao.getByRole('button', { name: 'Escolher a cópia' }).click();
    await ate(async () =>
      assert.equal(await texto(nota), ' Não foi possível guardar neste computador (cópia inválida).'),
    );
    assert.deepEqual(await feitas(pagina), [
      ['plugin:dialog|open', abrirCopia],
      ['importar', { origem: '/home/ana/velha.json' }],
    ]);

    // A failed delete keeps the confirmation open and reads nothing again.
    await ate(async () => assert.ok(await releu(pagina)));
    await tela.getByRole('button', { name: 'Apagar esta pessoa e tudo dela' }).click();
    await confirmacao.getByRole('button', { name: 'Apagar', exact: true }).click();
    await ate(async () => assert.deepEqual(await feitas(pagina), [['apagar_pessoa', { id: 'a1' }]]));
    assert.equal(await confirmacao.count(), 1);
    assert.equal(await releu(pagina), false);
    await responder(pagina, 'painel', { ok: painelCom({ pessoas: [], pedidos: [], marcas: [], avisos: [] }) });
    await confirmacao.getByRole('button', { name: 'Apagar', exact: true }).click();
    await ate(async () => assert.equal(await texto(tela.locator('.eyebrow')), 'Para começar'));
    assert.deepEqual(await feitas(pagina), [['apagar_pessoa', { id: 'a1' }]]);
    assert.deepEqual(problemas, []);
  });

  test('people: a copy that holds the selected person under another name shows her as stored, and a save keeps her', async () => {
    const importada = {
      ...ANA,
      nome: 'Ana Importada',
      emails: ['importada@exemplo.com'],
      telefones: [],
      enderecos: ['Lisboa'],
      pais: 'pt',
    };
    const { pagina, problemas } = await abrir({
      salvar_pessoa: [{ ok: ANA }, { ok: importada }],
      'plugin:dialog|open': { ok: '/home/ana/outra.json' },
      importar: { ok: null },
    });
    await irPara(pagina, 'pessoas');
    const tela = pagina.locator('.stage .screen');
    const campos = () =>
      tela.evaluate((t) => ['#nome', '#emails', '#telefones', '#enderecos', '#pais'].map((s) => t.querySelector(s).value));
    // A save's note and a field typed since: both belong to the data before the copy.
    await tela.getByRole('button', { name: 'Salvar', exact: true }).click();
    await tela.getByText('Salvo.', { exact: true }).waitFor();
    await tela.locator('#telefones').fill('11 98888-7777');

    await responder(pagina, 'painel', { ok: painelCom({ pessoas: [importada], pedidos: [], marcas: [], avisos: [] }) });
    await tela.getByRole('button', { name: 'Trazer cópia de outro computador' }).click();
    await pagina.locator('.modal').getByRole('button', { name: 'Escolher a cópia' }).click();
    await ate(async () => assert.equal(await texto(tela.locator('.pessoas-pe > p')), ' Cópia trazida.'));
    await ate(async () => assert.equal(await texto(tela.locator('h1')), 'Ana Importada'));
    assert.deepEqual(await campos(), ['Ana Importada', 'importada@exemplo.com', '', 'Lisboa', 'pt']);
    assert.equal(await tela.getByText('Salvo.', { exact: true }).count(), 0, 'the form is a new one');

    await limparChamadas(pagina);
    await tela.getByRole('button', { name: 'Salvar', exact: true }).click();
    await tela.getByText('Salvo.', { exact: true }).waitFor();
    assert.deepEqual(await feitas(pagina), [['salvar_pessoa', { pessoa: importada }]]);
    assert.deepEqual(problemas, []);
  });

  test('people: a double click on saving a new person records one person', async () => {
    const bruno = { ...ANA, id: 'b1', nome: 'Bruno', emails: [], telefones: [], enderecos: [] };
    const { pagina, problemas } = await abrir({ salvar_pessoa: { ok: bruno, ms: 300 } });
    await irPara(pagina, 'pessoas');
    const tela = pagina.locator('.stage .screen');
    await tela.getByRole('button', { name: 'Proteger outra pessoa' }).click();
    await tela.locator('#nome').fill('Bruno');
    await responder(pagina, 'painel', { ok: painelCom({ pessoas: [ANA, bruno] }) });
    await limparChamadas(pagina);
    await tela.getByRole('button', { name: 'Salvar e ver os sites' }).dblclick();
    await ate(async () => assert.equal(await texto(tela.locator('h1')), 'Bruno'));
    assert.deepEqual(await feitas(pagina), [
      ['salvar_pessoa', { pessoa: { id: '', nome: 'Bruno', outros_nomes: [], emails: [], telefones: [], enderecos: [], pais: 'br' } }],
    ]);
    assert.deepEqual(problemas, []);
  });

  test('password: sent unchanged, network and empty rejections, the field emptied every time', async () => {
    const { pagina, problemas } = await abrir({
      conferir_senha: [
        { falha: { erro: 'rede', mensagem: 'operation timed out' } },
        { falha: { erro: 'vazio' } },
        { ok: { vezes: 1, conselho: 'Troque esta senha.' } },
      ],
    });
    await irPara(pagina, 'senha');
    const tela = pagina.locator('.stage .screen');
    const campo = tela.locator('#senha');
    const erro = tela.locator('.erro-box');
    await limparChamadas(pagina);

    await campo.fill('  com espaços  ');
    await campo.press('Enter');
    await ate(async () =>
      assert.equal(
        await texto(erro),
        'Não foi possível falar com o serviço de senhas vazadas (operation timed out). Confira a internet e tente de novo.',
      ),
    );
    assert.equal(await campo.inputValue(), '');
    await campo.fill(' ');
    await tela.getByRole('button', { name: 'Conferir' }).click();
    await ate(async () => assert.equal(await texto(erro), 'Faltou preencher o nome.'));
    assert.equal(await campo.inputValue(), '');
    await campo.fill('segredo');
    await campo.press('Enter');
    await ate(async () => assert.equal(await texto(tela.locator('.alert h2')), 'Já vazou: apareceu 1 vez'));
    assert.equal(await texto(tela.locator('.alert p')), 'Troque esta senha.');
    assert.equal(await erro.count(), 0);
    assert.equal(await campo.inputValue(), '');
    assert.deepEqual(await feitas(pagina), [
      ['conferir_senha', { senha: '  com espaços  ' }],
      ['conferir_senha', { senha: ' ' }],
      ['conferir_senha', { senha: 'segredo' }],
    ]);
    assert.deepEqual(problemas, []);
  });
});

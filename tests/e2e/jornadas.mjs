// The journeys of a person through the whole program, checked on the screen and in
// the data file. A group shares one home folder and, where it can, one program run.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { comTexto, dormir, esperar, literal } from "./programa.mjs";
import { semMarcas, texto as t } from "./textos.mjs";

export const hoje = () => Math.floor(Date.now() / 86400000);

const ANA = "Ana Beatriz Souza";
const EMAIL_ANA = "ana.souza@example.com";
const ANA_IMPORTADA = "Ana Beatriz Importada";
const EMAIL_IMPORTADA = "ana.importada@example.com";
const SITE = { id: "escavador", nome: "Escavador" };
const PAGINA = "https://www.escavador.com/sobre/123/ana-beatriz-souza";
const PARA = "privacidade@escavador.example";
const EMPRESA_ESTRANHA = `Tom & Jerry <Ltda> "Dados"`;

// Owner-only files and folders: nobody else on the machine reads the data.
function modo(arquivo) {
  return fs.statSync(arquivo).mode & 0o777;
}

function site(p, nome) {
  return `//li[contains(@class,"site")][.//div[contains(@class,"item-t")]/b[normalize-space(.)=${literal(nome)}]]`;
}

export async function irPara(p, secao, tag = "pt-BR") {
  const titulo = literal(t(secao, {}, tag));
  await p.clicar(`//nav[contains(@class,"rail")]//button[contains(@class,"nav-b")][.//b[normalize-space(.)=${titulo}]]`);
}

export async function escolherIdioma(p, tag) {
  await p.clicar(`//label[contains(@class,"tb-lang")]//select/option[@value=${literal(tag)}]`);
  await p.esperar(`return document.documentElement.lang === ${JSON.stringify(tag)}`, { o_que: `the page in ${tag}` });
}

async function valor(p, seletor) {
  return (await p.elemento(seletor)).propriedade("value");
}

export async function esperarDados(casa, teste, o_que) {
  return esperar(
    () => {
      try {
        const d = casa.dados();
        return teste(d) ? d : null;
      } catch {
        return null;
      }
    },
    { o_que },
  );
}

// 1. First start: nothing recorded, the person form; saving writes the data file.
export async function primeiraVez({ casa, p }) {
  assert.equal(casa.existe(), false, "a first start writes no data file");
  // The page starts in the language start-up chose, here from SORVANTA_IDIOMA.
  await p.esperar(`return document.documentElement.lang === "pt-BR"`, { o_que: "the page in pt-BR" });
  await p.esperarTexto(t("pes-titulo-primeira"));
  assert.ok((await p.textoDaTela()).includes(t("pes-comecar")));
  assert.equal(await p.ha(".stats-row"), false, "no start screen before a person exists");
  await p.tela("primeira-vez");

  await escolherIdioma(p, "pt-BR");
  await p.esperarTexto(t("pes-titulo-primeira"));

  await p.digitar("#nome", `  ${ANA}  `);
  await p.digitar("#emails", EMAIL_ANA);
  assert.equal(await valor(p, "#pais"), "br");
  await p.botao(t("pes-salvar-ver"));

  const d = await esperarDados(casa, (d) => d.pessoas?.length === 1, "the person in the data file");
  const [pessoa] = d.pessoas;
  assert.equal(pessoa.nome, ANA);
  assert.equal(pessoa.pais, "br");
  assert.deepEqual(pessoa.emails, [EMAIL_ANA]);
  assert.match(pessoa.id, /^[0-9a-f]+$/);
  assert.deepEqual(d.pedidos, []);
  assert.equal(modo(casa.arquivo), 0o600, "the data file is owner-only");
  assert.equal(modo(casa.pasta) & 0o077, 0, "the data folder is closed to others");

  // Saving a first person opens the sites of the person's country.
  await p.esperar(`return !!document.querySelector("li.site")`, { o_que: "the sites list" });
  await p.esperarTexto(t("sites-eyebrow", { pais: t("pais-br") }));
  await p.tela("sites-do-brasil");
}

// 2. A site where the data shows: mark it, write the deletion letter, mark it sent.
export async function sites({ casa, p }) {
  await irPara(p, "nav-sites");
  const item = site(p, SITE.nome);
  await p.clicar(`${item}//div[contains(@class,"item") and contains(@class,"clica")]`);
  await p.clicar(`${item}//div[contains(@class,"estados")]${comTexto(t("estado-site-encontrado"))}`);
  await esperarDados(
    casa,
    (d) => d.marcas?.some((m) => m.site === SITE.id && m.estado === "encontrado"),
    "the mark in the data file",
  );

  // The letter is asked for straight from the page field, as a person does: the
  // click that leaves the field and saves it also opens the letter.
  await p.digitar(`#pg-${SITE.id}`, PAGINA);
  await p.clicar(`${item}${comTexto(t("sites-escrever"))}`);
  await esperarDados(casa, (d) => d.marcas?.some((m) => m.site === SITE.id && m.pagina === PAGINA), "the page");
  const dialogo = `//div[@role="dialog"][@aria-label=${literal(t("carta-dialogo"))}]`;
  await p.elemento(`${dialogo}//h2[normalize-space(.)=${literal(t("carta-titulo-site", { site: SITE.nome }))}]`);
  // The dialog holds the keyboard in the real web view too: the focus is inside its
  // card and the frame behind the backdrop is inert.
  const foco = () =>
    p.s.executar(`
      const cartao = document.querySelector('.modal[role="dialog"] > .card');
      return [Boolean(cartao && cartao.contains(document.activeElement)),
              Boolean(document.querySelector("header.titlebar").closest("[inert]"))];`);
  await esperar(async () => (await foco())[0], { o_que: "the focus inside the letter dialog" });
  assert.deepEqual(await foco(), [true, true]);
  const assunto = await esperar(async () => valor(p, "#assunto"), { o_que: "the letter's subject" });
  assert.equal(assunto, `Pedido de eliminação de dados pessoais (LGPD): ${ANA}`);
  const corpo = await valor(p, "#corpo");
  for (const parte of [ANA, EMAIL_ANA, PAGINA]) assert.ok(corpo.includes(parte), `the letter quotes ${parte}`);
  const prazo = t("carta-prazo", { prazo: t("prazo-corridos", { n: 15 }), autoridade: t("autoridade-br") });
  await p.esperarTexto(prazo);

  const enviar = await p.elemento(comTexto(t("carta-abrir-email")));
  assert.equal(await enviar.habilitado(), false, "no mail without the company's address");
  await p.digitar("#para", PARA);
  assert.equal(await enviar.habilitado(), true);
  await p.tela("carta");

  await p.botao(t("carta-ja-enviei"));
  await p.esperarTexto(t("ped-titulo"));
  // The site card's button that opened the dialog is gone: the focus is on the requests' heading.
  await esperar(async () => p.s.executar(`return document.activeElement?.matches("main h1") ?? false`), {
    o_que: "the focus on the section heading",
  });
  assert.equal(await p.s.executar(`return document.querySelectorAll("[inert]").length`), 0);
  await p.elemento(`//li[contains(@class,"site")]//b[normalize-space(.)=${literal(SITE.nome)}]`);
  await p.esperarTexto(t("ped-estado-enviado"));

  const d = casa.dados();
  assert.equal(d.pedidos.length, 1);
  const [pedido] = d.pedidos;
  assert.equal(pedido.pessoa, d.pessoas[0].id);
  assert.equal(pedido.site, SITE.id);
  assert.equal(pedido.empresa, SITE.nome);
  assert.equal(pedido.para, PARA);
  assert.equal(pedido.lei, "lgpd");
  assert.equal(pedido.tipo, "exclusao");
  assert.equal(pedido.idioma, "pt");
  assert.equal(pedido.estado, "enviado");
  assert.equal(pedido.enviado, hoje());
  assert.equal(pedido.criado, hoje());
  const marca = d.marcas.find((m) => m.site === SITE.id);
  assert.equal(marca.estado, "pedido_feito");
  assert.equal(marca.pagina, PAGINA, "the request keeps the mark's page");
  await p.tela("pedidos");
}

// 4. The report: a draft whose company holds markup, then the HTML file.
export async function relatorio({ casa, p }) {
  await irPara(p, "nav-pedidos");
  await p.botao(t("ped-novo"));
  await p.digitar("#empresa", EMPRESA_ESTRANHA);
  await p.botao(t("carta-rascunho"));
  await esperarDados(casa, (d) => d.pedidos?.length === 2, "the draft in the data file");
  await p.elemento(`//li[contains(@class,"site")]//b[normalize-space(.)=${literal(EMPRESA_ESTRANHA)}]`);

  const destino = path.join(casa.saida, "relatório <Ana>.html");
  casa.responderDialogo(destino);
  await p.botao(t("ped-salvar-relatorio"));
  await p.esperarTexto(t("ped-relatorio-salvo", { caminho: destino }).split(destino)[0]);
  const aviso = semMarcas(await p.textoDaTela());
  assert.ok(aviso.includes(destino), "the notice shows the saved path");
  await p.tela("relatorio-salvo");

  const html = fs.readFileSync(destino, "utf8");
  assert.match(html, /^<!DOCTYPE html>/i);
  const linhas = html.match(/<tr><td><bdi>/g) ?? [];
  assert.equal(linhas.length, 2, "one row per request");
  assert.ok(html.includes(`<bdi>${SITE.nome}</bdi>`));
  assert.ok(html.includes("Tom &amp; Jerry &lt;Ltda&gt; &quot;Dados&quot;"), "the company is escaped");
  assert.ok(!html.includes("<Ltda>"), "no markup of the user reaches the report");
  assert.ok(html.includes(t("estado-site-pedido-feito")), "the site's row");
  assert.ok(html.includes(PAGINA));
  assert.ok(!/<script/i.test(html), "the report runs nothing");
}

// 5. A copy: saved, the person deleted, the copy brought back; a broken copy is
//    refused and changes nothing.
export async function copia({ casa, p }) {
  await irPara(p, "nav-pessoas");
  const destino = path.join(casa.saida, "cópia.json");
  casa.responderDialogo(destino);
  await p.botao(t("pes-salvar-copia"));
  await p.esperarTexto(t("pes-copia-salva", { caminho: destino }));
  const antes = casa.dados();
  assert.deepEqual(JSON.parse(fs.readFileSync(destino, "utf8")), antes, "the copy holds the whole data");

  // The people screen needs a selected person, so a second one stays while the
  // first is deleted.
  await p.botao(t("pes-outra"));
  await p.digitar("#nome", "Bruno Lima");
  await p.botao(t("pes-salvar-ver"));
  await esperarDados(casa, (d) => d.pessoas?.length === 2, "the second person");
  await p.clicar(`//div[contains(@class,"fchips")]${comTexto(ANA)}`);
  await p.esperar(`return document.querySelector("h1")?.textContent === ${JSON.stringify(ANA)}`, {
    o_que: "Ana's form",
  });
  await p.botao(t("pes-apagar"));
  await p.clicar(`//div[@role="dialog"]${comTexto(t("pes-apagar-botao"))}`);
  const sem = await esperarDados(casa, (d) => d.pessoas?.length === 1, "the deletion");
  assert.equal(sem.pessoas[0].nome, "Bruno Lima");
  assert.deepEqual(sem.pedidos, [], "the person's requests go with her");
  assert.deepEqual(sem.marcas, [], "and her marks");

  await p.botao(t("pes-trazer-copia"));
  await p.clicar(`//div[@role="dialog"]${comTexto(t("pes-escolher-copia"))}`);
  await p.esperarTexto(t("pes-copia-trazida"));
  assert.deepEqual(casa.dados(), antes, "everything is back, the later person gone");
  await p.esperar(`return document.querySelector("h1")?.textContent === ${JSON.stringify(ANA)}`, {
    o_que: "the imported person selected",
  });

  // A copy that holds the selected person under her own id with another name, other
  // e-mails and another city: the form shows her as the copy has her, and saving
  // the form keeps her so instead of writing the person from before back.
  const trocada = structuredClone(antes);
  const importada = trocada.pessoas.find((x) => x.nome === ANA);
  Object.assign(importada, { nome: ANA_IMPORTADA, emails: [EMAIL_IMPORTADA], enderecos: ["Lisboa"] });
  const arquivoTrocado = path.join(casa.saida, "mesmo-id.json");
  fs.writeFileSync(arquivoTrocado, JSON.stringify(trocada, null, 2));
  casa.responderDialogo(arquivoTrocado);
  await p.botao(t("pes-trazer-copia"));
  await p.clicar(`//div[@role="dialog"]${comTexto(t("pes-escolher-copia"))}`);
  await esperarDados(casa, (d) => d.pessoas?.[0]?.nome === ANA_IMPORTADA, "the copy in the data file");
  await p.esperar(
    `return document.querySelector("#nome")?.value === ${JSON.stringify(ANA_IMPORTADA)} &&
            document.querySelector("h1")?.textContent === ${JSON.stringify(ANA_IMPORTADA)}`,
    { o_que: "the form showing the imported person" },
  );
  assert.equal(await valor(p, "#emails"), EMAIL_IMPORTADA);
  assert.equal(await valor(p, "#enderecos"), "Lisboa");
  await p.tela("copia-mesmo-id");
  await p.botao(t("pes-salvar"));
  await p.esperarTexto(t("pes-salvo"));
  assert.deepEqual(casa.dados(), trocada, "the save keeps the imported person");

  const quebrada = path.join(casa.saida, "quebrada.json");
  fs.writeFileSync(quebrada, '{"pessoas": [{"id": "x", "nome": ');
  const bytes = casa.ler();
  casa.responderDialogo(quebrada);
  await p.botao(t("pes-trazer-copia"));
  await p.clicar(`//div[@role="dialog"]${comTexto(t("pes-escolher-copia"))}`);
  const inicio = t("err-disco", { mensagem: t("erro-copia-invalida", { mensagem: "\u0000" }) }).split("\u0000")[0];
  await p.esperarTexto(inicio);
  await p.tela("copia-recusada");
  assert.equal(casa.ler(), bytes, "a refused copy leaves the data file as it was");
  assert.equal(await p.ha(`//div[@role="dialog"]`), false);
}

// A copy prepared elsewhere: one person and a request sent 20 days ago, overdue
// under the LGPD's 15 days.
export function copiaComPrazoVencido(dia = hoje()) {
  const pessoa = {
    id: "18f0c0ffee0",
    nome: "Carla Dias",
    outros_nomes: [],
    emails: ["carla@example.com"],
    telefones: [],
    enderecos: ["Recife"],
    pais: "br",
  };
  const pedido = {
    id: "18f0c0ffee1",
    pessoa: pessoa.id,
    site: null,
    empresa: "Loja Exemplo",
    para: "dpo@loja.example",
    lei: "lgpd",
    pais: "br",
    tipo: "exclusao",
    idioma: "pt",
    criado: dia - 20,
    enviado: dia - 20,
    estado: "enviado",
    protocolo: "",
    notas: "",
    cobrado: null,
    encerrado: null,
  };
  return { pessoas: [pessoa], pedidos: [pedido], marcas: [] };
}

// 3. Reminders: the overdue request on the start screen and its follow-up letter.
export async function lembretes({ casa, p }) {
  const copia = copiaComPrazoVencido();
  const arquivo = path.join(casa.saida, "prazo-vencido.json");
  fs.writeFileSync(arquivo, JSON.stringify(copia, null, 2));
  await irPara(p, "nav-pessoas");
  casa.responderDialogo(arquivo);
  await p.botao(t("pes-trazer-copia"));
  await p.clicar(`//div[@role="dialog"]${comTexto(t("pes-escolher-copia"))}`);
  await p.esperarTexto(t("pes-copia-trazida"));

  await irPara(p, "nav-inicio");
  await lembreteEm(p, "pt-BR");
  await p.tela("lembrete");

  await p.clicar(`//div[contains(@class,"aviso-prazo_vencido")]${comTexto(t("ini-mandar-cobranca"))}`);
  const dialogo = `//div[@role="dialog"][@aria-label=${literal(t("cob-dialogo"))}]`;
  await p.elemento(`${dialogo}//h2[normalize-space(.)=${literal(t("cob-titulo", { empresa: "Loja Exemplo" }))}]`);
  const assunto = await esperar(async () => (await p.elemento(`${dialogo}//input`)).propriedade("value"), {
    o_que: "the follow-up letter",
  });
  const enviado = new Date((hoje() - 20) * 86400000).toISOString().slice(0, 10).split("-").reverse().join("/");
  assert.equal(assunto, `Cobrança: pedido de dados pessoais sem resposta desde ${enviado}`);
  const corpo = await (await p.elemento(`${dialogo}//textarea`)).propriedade("value");
  assert.ok(corpo.includes("Carla Dias"));
  await p.tela("cobranca");

  await p.botao(t("cob-ja-enviei"));
  await esperarDados(casa, (d) => d.pedidos?.[0]?.cobrado === hoje(), "the follow-up day");
  await esperar(async () => !(await p.ha(dialogo)), { o_que: "the dialog to close" });

  // Still overdue after its follow-up: the requests screen offers the next one and
  // says when the last one went.
  await irPara(p, "nav-pedidos");
  const pedido = `//li[contains(@class,"site")][.//div[contains(@class,"item-t")]/b[normalize-space(.)="Loja Exemplo"]]`;
  await p.clicar(`${pedido}//div[@role="button"]`);
  const hojeBr = new Date(hoje() * 86400000).toISOString().slice(0, 10).split("-").reverse().join("/");
  await p.elemento(
    `${pedido}//div[contains(@class,"site-det")]//button[contains(@class,"btn-primary")][contains(., ${literal(t("ped-cobrar"))})][contains(., ${literal(hojeBr)})]`,
  );
}

// The overdue reminder of the prepared copy, as the native side words it in `tag`.
async function lembreteEm(p, tag) {
  const [antes] = t("aviso-prazo-vencido", { empresa: "Loja Exemplo", data: "\u0000" }, tag).split("\u0000");
  await esperar(async () => semMarcas(await p.texto(".advice.aviso-prazo_vencido")).startsWith(semMarcas(antes)), {
    o_que: `the reminder in ${tag}`,
  });
}

// 6. Arabic and the dark theme, kept across a restart with the data.
export async function idiomaETema(ctx) {
  const { casa } = ctx;
  let { p } = ctx;
  const pessoas = casa.dados().pessoas.map((x) => x.nome);
  await escolherIdioma(p, "ar");
  assert.equal(await p.s.executar(`return document.documentElement.dir`), "rtl");
  await p.esperarTexto(t("nav-inicio", {}, "ar"));
  // Texts that the native side formats come back in Arabic too.
  await irPara(p, "nav-inicio", "ar");
  await p.esperarTexto(t("pais-br", {}, "ar"));
  await lembreteEm(p, "ar");
  const lados = await p.s.executar(`
    const r = document.querySelector(".rail").getBoundingClientRect();
    const s = document.querySelector(".stage").getBoundingClientRect();
    return [r.left, s.left];`);
  assert.ok(lados[0] > lados[1], "the rail sits on the right under right-to-left");

  // The theme button flips light and dark; the test display may start either way.
  const jaEscuro = await p.s.executar(`return document.documentElement.classList.contains("dark")`);
  if (jaEscuro) await p.clicar("button.tb-btn");
  await p.clicar("button.tb-btn");
  await p.esperar(`return document.documentElement.classList.contains("dark")`, { o_que: "the dark theme" });
  await p.tela("arabe-escuro");

  await p.fecharJanela();
  p = ctx.p = await casa.abrir();
  await p.esperar(
    `const h = document.documentElement;
     return h.lang === "ar" && h.dir === "rtl" && h.classList.contains("dark") && !h.classList.contains("light")`,
    { o_que: "Arabic and dark after the restart" },
  );
  for (const nome of pessoas) await p.esperarTexto(nome);
  await p.esperarTexto(t("nav-inicio", {}, "ar"));
  await lembreteEm(p, "ar");
  await p.tela("depois-de-reiniciar");
}

// 8. An unreadable data file at start-up: the backup serves, the unreadable file
//    is kept aside at the first save, and saving works.
export async function recuperacao(ctx) {
  const { casa } = ctx;
  const copia = copiaComPrazoVencido();
  casa.escrever("dados.json", '{"pessoas": [{"id": "1", "nome": "Pela met');
  casa.escrever("dados.json.bak", JSON.stringify(copia, null, 2));
  const p = (ctx.p = await casa.abrir());
  await p.esperarTexto("Carla Dias");
  await escolherIdioma(p, "pt-BR");
  await p.tela("recuperado");

  await irPara(p, "nav-pessoas");
  await p.digitar("#nome", "Carla Dias Neves");
  await p.botao(t("pes-salvar"));
  await p.esperarTexto(t("pes-salvo"));
  const d = casa.dados();
  assert.equal(d.pessoas[0].nome, "Carla Dias Neves");
  assert.deepEqual(d.pedidos, copia.pedidos);
  const guardados = casa.arquivos().filter((n) => /^dados\.json\.ilegivel-.+/.test(n));
  assert.equal(guardados.length, 1, `the unreadable file kept aside: ${casa.arquivos()}`);
  assert.equal(casa.ler(guardados[0]), '{"pessoas": [{"id": "1", "nome": "Pela met');
  assert.equal(modo(path.join(casa.pasta, guardados[0])), 0o600);
  assert.deepEqual(JSON.parse(casa.ler("dados.json.bak")), copia, "the unreadable file never becomes the backup");
  await p.fecharJanela();

  // The next start reads the saved file itself and keeps nothing else aside.
  const depois = (ctx.p = await casa.abrir());
  await depois.esperarTexto("Carla Dias Neves");
  assert.deepEqual(
    casa.arquivos().filter((n) => n.includes("ilegivel")),
    guardados,
    "one unreadable file kept, once",
  );
  await depois.fecharJanela();
}

// A JSON text that is a whole data file: it parses, holds the three lists and ends
// with the closing brace.
function inteiro(texto, oQue) {
  let d;
  assert.doesNotThrow(() => (d = JSON.parse(texto)), `${oQue} parses`);
  assert.ok(Array.isArray(d.pessoas) && Array.isArray(d.pedidos) && Array.isArray(d.marcas), `${oQue}: whole`);
  assert.ok(texto.endsWith("}"), `${oQue}: not truncated`);
  return d;
}

// 9. Killed at random moments while saving, again and again: every restart finds a
//    whole data file and a whole backup copy, and loses nothing that an earlier run
//    had written. A second start that shares the data folder but not the data home
//    is refused while the first runs.
export async function queda({ casa, vezes, semente }) {
  let anteriores = 0;
  let noMeio = 0;
  let copias = 0;
  let estado = semente >>> 0 || 1;
  const aleatorio = () => ((estado = (estado * 1103515245 + 12345) >>> 0) / 2 ** 32);
  console.log(`queda (${path.basename(casa.saida)}): seed ${semente}`);

  for (let i = 0; i < vezes; i++) {
    const p = await casa.abrir();
    const r = await p.invocar("painel");
    assert.ok(r.ok, `painel after restart ${i}: ${JSON.stringify(r.erro)}`);
    const carregadas = r.ok.dados.pessoas.length;
    if (casa.existe()) assert.deepEqual(r.ok.dados, casa.dados(), `restart ${i} loads the whole file`);
    assert.ok(carregadas >= anteriores, `restart ${i}: ${carregadas} people, ${anteriores} before`);
    if (i === 0) segundoInicioRecusado(casa);

    await p.s.executar(`
      window.__rajada = true;
      (async () => {
        let n = 0;
        while (window.__rajada) {
          await window.__SORVANTA_IPC__.invoke("salvar_pessoa", { pessoa: {
            id: "", nome: "Pessoa " + (n++) + " " + "x".repeat(200), outros_nomes: ["a", "b"],
            emails: ["p" + n + "@example.com"], telefones: [], enderecos: ["Rua " + n], pais: "br" } });
        }
      })();`);
    await dormir(50 + Math.floor(aleatorio() * 600));
    await p.matar();

    const d = inteiro(casa.ler(), `after kill ${i} the data file`);
    assert.ok(d.pessoas.length >= carregadas, `kill ${i} lost saved people`);
    if (casa.existe("dados.json.bak")) {
      const c = inteiro(casa.ler("dados.json.bak"), `after kill ${i} the backup copy`);
      assert.ok(c.pessoas.length <= d.pessoas.length, `kill ${i}: the backup copy is older than the data file`);
      copias++;
    }
    anteriores = d.pessoas.length;
    if (casa.existe("dados.json.tmp")) noMeio++;
  }
  assert.ok(anteriores > 0, "the bursts saved people");
  console.log(
    `queda (${path.basename(casa.saida)}): ${anteriores} people saved; ${noMeio} of ${vezes} kills mid-write; ` +
      `${copias} whole backup copies`,
  );
}

// The program started again beside a running one, with the same data folder but
// another data home and no session bus: it says so and ends, and opens no window.
function segundoInicioRecusado(casa) {
  const env = { ...casa.env(), XDG_DATA_HOME: path.join(casa.saida, "outro-data-home") };
  const r = spawnSync(casa.binario, ["--automation"], { env, encoding: "utf8", timeout: 60000 });
  assert.equal(r.status, 1, `second start: status ${r.status}, signal ${r.signal}, ${r.stderr}`);
  assert.match(r.stderr, /o Sorvanta já está aberto/);
}

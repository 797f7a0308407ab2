// One journey with the keyboard alone, in the real window: a first person, a site
// marked found, its letter written and saved, and the request marked sent, every
// step reached with Tab and done with Enter, Space or typing. On the way the focus
// ring of the style sheet is read where WebKitGTK draws it, on the primary button
// and on a check box of the letter dialog, in the light and the dark theme, and on
// the heading where the focus lands when the saved person's form goes, with a
// screenshot of each.
//
// The keys go through WebDriver's key actions, which the web view receives as key
// events of its window; the data file is read to check what the keys did.
import assert from "node:assert/strict";
import { esperar, literal } from "./programa.mjs";
import { esperarDados, hoje } from "./jornadas.mjs";
import { texto as t } from "./textos.mjs";

const ANA = "Ana Teclado";
const EMAIL = "ana.teclado@example.com";
const PARA = "privacidade@escavador.example";
const SITE = { id: "escavador", nome: "Escavador" };

const TECLA = { Tab: "\uE004", Enter: "\uE007", Espaco: " " };

// The ring in each theme (tokens --surface and --brand at .55), as the web view
// writes computed colours back.
const ANEL = {
  claro: { sombra: "rgb(255, 255, 255) 0px 0px 0px 2px, rgba(115, 89, 173, 0.55) 0px 0px 0px 4px", cor: "rgba(115, 89, 173, 0.55)" },
  escuro: { sombra: "rgb(19, 19, 27) 0px 0px 0px 2px, rgba(150, 124, 214, 0.55) 0px 0px 0px 4px", cor: "rgba(150, 124, 214, 0.55)" },
};

async function teclar(p, ...teclas) {
  const acoes = teclas.flatMap((value) => [
    { type: "keyDown", value },
    { type: "keyUp", value },
  ]);
  await p.s.cmd("POST", "/actions", { actions: [{ type: "key", id: "teclado", actions: acoes }] });
}

const escrever = (p, texto) => teclar(p, ...texto);

// Presses Tab until the focused element `a` passes `teste` (a script expression).
async function tabAte(p, teste, o_que) {
  for (let i = 0; i < 120; i++) {
    if (await p.s.executar(`const a = document.activeElement; return Boolean(a && a !== document.body && (${teste}));`)) return;
    await teclar(p, TECLA.Tab);
  }
  throw new Error(`Tab never reaches ${o_que}`);
}

const comTextoJs = (texto) => `a.textContent.replace(/\\s+/g, " ").trim() === ${JSON.stringify(texto)}`;
const botao = (texto) => `a.tagName === "BUTTON" && ${comTextoJs(texto)}`;

// What the focused element shows: whether the keyboard's focus applies, its
// shadow and its outline.
const foco = (p) =>
  p.s.executar(`
    const a = document.activeElement, e = getComputedStyle(a);
    return { visivel: a.matches(":focus-visible"), sombra: e.boxShadow,
             contorno: [e.outlineStyle, e.outlineWidth, e.outlineColor, e.outlineOffset].join(" ") };`);

async function conferirAnel(p, tema, { nativo = false } = {}) {
  const f = await foco(p);
  assert.equal(f.visivel, true, "the keyboard's focus");
  if (nativo) assert.equal(f.contorno, `solid 2px ${ANEL[tema].cor} 2px`, "a check box shows the ring as an outline");
  else assert.equal(f.sombra, ANEL[tema].sombra, "the control shows the ring");
}

async function tema(p, tema) {
  const escuro = () => p.s.executar(`return document.documentElement.classList.contains("dark")`);
  if ((await escuro()) === (tema === "escuro")) return;
  await tabAte(p, `a.matches("button.tb-btn")`, "the theme button");
  await teclar(p, TECLA.Enter);
  await esperar(async () => (await escuro()) === (tema === "escuro"), { o_que: `the ${tema} theme` });
}

export async function soTeclado({ casa, p }) {
  await p.esperarTexto(t("pes-titulo-primeira"));
  await tema(p, "claro");

  // A first person: name and e-mail typed, saved with the primary button.
  await tabAte(p, `a.id === "nome"`, "the name field");
  await escrever(p, ANA);
  await tabAte(p, `a.id === "emails"`, "the e-mail field");
  await escrever(p, EMAIL);
  await tabAte(p, `a.matches(".btn-primary") && ${comTextoJs(t("pes-salvar-ver"))}`, "the save button");
  await conferirAnel(p, "claro");
  await p.tela("claro-botao-primario-em-foco");
  await teclar(p, TECLA.Enter);
  await esperarDados(casa, (d) => d.pessoas?.[0]?.nome === ANA && d.pessoas[0].emails[0] === EMAIL, "the person");
  // The form went with its button: the focus is on the heading of the sites screen
  // that opened, with the ring, and the Tab presses below go on from there.
  await p.esperar(`return document.activeElement?.matches("main h1") ?? false`, { o_que: "the focus on the sites' heading" });
  await conferirAnel(p, "claro");
  await p.tela("claro-foco-no-titulo");

  // The site's row, opened with Enter; the found chip pressed with Space.
  await p.esperar(`return document.querySelectorAll("li.site").length > 0`, { o_que: "the sites list" });
  const linha = `a.matches('[role="button"].item.clica') && a.querySelector(".item-t b")?.textContent === ${JSON.stringify(SITE.nome)}`;
  await tabAte(p, linha, "the site's row");
  await conferirAnel(p, "claro");
  assert.equal(await p.s.executar(`return document.activeElement.getAttribute("aria-expanded")`), "false");
  await teclar(p, TECLA.Enter);
  await p.esperar(`return document.activeElement.getAttribute("aria-expanded") === "true" && !!document.querySelector("li.site.on .site-det")`, {
    o_que: "the site opened",
  });
  await tabAte(p, `a.closest(".estados") && ${botao(t("estado-site-encontrado"))}`, "the found chip");
  await teclar(p, TECLA.Espaco);
  await esperarDados(casa, (d) => d.marcas?.some((m) => m.site === SITE.id && m.estado === "encontrado"), "the site marked found");

  // Its letter: the recipient typed, a check box toggled off and on, saved as a draft.
  await tabAte(p, `a.closest("li.site.on") && ${botao(t("sites-escrever"))}`, "the letter button");
  await teclar(p, TECLA.Enter);
  const dialogo = `document.querySelector('.modal[role="dialog"] > .card')`;
  await p.esperar(`return ${dialogo}?.contains(document.activeElement) ?? false`, { o_que: "the focus inside the letter dialog" });
  await p.esperar(`return document.querySelector("#assunto")?.value !== ""`, { o_que: "the letter" });
  await tabAte(p, `a.id === "para"`, "the recipient field");
  await escrever(p, PARA);
  await tabAte(p, `a.type === "checkbox"`, "the e-mail's check box");
  await conferirAnel(p, "claro", { nativo: true });
  await p.tela("claro-caixa-de-marcar-em-foco");
  const marcada = () => p.s.executar(`return document.activeElement.checked`);
  assert.equal(await marcada(), true);
  await teclar(p, TECLA.Espaco);
  await esperar(async () => (await marcada()) === false, { o_que: "the e-mail left out" });
  await p.esperar(`return !document.querySelector("#corpo").value.includes(${JSON.stringify(EMAIL)})`, { o_que: "the letter without the e-mail" });
  await teclar(p, TECLA.Espaco);
  await esperar(async () => (await marcada()) === true, { o_que: "the e-mail back in" });
  await p.esperar(`return document.querySelector("#corpo").value.includes(${JSON.stringify(EMAIL)})`, { o_que: "the letter quoting the e-mail" });
  await tabAte(p, botao(t("carta-rascunho")), "the draft button");
  await teclar(p, TECLA.Enter);
  let d = await esperarDados(casa, (d) => d.pedidos?.length === 1, "the draft");
  assert.deepEqual([d.pedidos[0].estado, d.pedidos[0].site, d.pedidos[0].para], ["rascunho", SITE.id, PARA]);

  // The requests screen: the request's row opened with Space, sent with its chip.
  await p.esperarTexto(t("ped-titulo"));
  const pedido = `a.matches('[role="button"].item.clica') && a.querySelector(".item-t b")?.textContent === ${JSON.stringify(SITE.nome)}`;
  await tabAte(p, pedido, "the request's row");
  await teclar(p, TECLA.Espaco);
  await p.esperar(`return document.activeElement.getAttribute("aria-expanded") === "true"`, { o_que: "the request opened" });
  await tabAte(p, `a.closest(".estados") && ${botao(t("ped-estado-enviado"))}`, "the sent chip");
  await teclar(p, TECLA.Espaco);
  d = await esperarDados(casa, (d) => d.pedidos?.[0]?.estado === "enviado", "the request marked sent");
  assert.equal(d.pedidos[0].enviado, hoje(), "sent today");
  assert.equal(d.pedidos[0].cobrado, null);
  // Sent today: no follow-up is offered.
  await p.esperar(`return document.querySelector("li.site.on .site-det") !== null`, { o_que: "the request still open" });
  assert.equal(
    await p.s.executar(`return [...document.querySelectorAll("li.site.on .site-det button")].some((b) => b.textContent.includes(${JSON.stringify(t("ped-cobrar"))}))`),
    false,
    "no follow-up before the deadline",
  );
  await p.tela("pedido-enviado");

  // The dark theme: the primary button and the check box again.
  await tema(p, "escuro");
  await tabAte(p, `a.matches(".btn-primary") && ${comTextoJs(t("ped-novo"))}`, "the new-request button");
  await conferirAnel(p, "escuro");
  await p.tela("escuro-botao-primario-em-foco");
  await teclar(p, TECLA.Enter);
  await p.esperar(`return ${dialogo}?.contains(document.activeElement) ?? false`, { o_que: "the focus inside the letter dialog" });
  await tabAte(p, `a.type === "checkbox"`, "the e-mail's check box");
  await conferirAnel(p, "escuro", { nativo: true });
  await p.tela("escuro-caixa-de-marcar-em-foco");
  await tabAte(p, `a.matches(".pay-x")`, "the close button");
  await teclar(p, TECLA.Enter);
  await p.esperar(`return !document.querySelector(".modal")`, { o_que: "the dialog closed" });
  await tema(p, "claro");
  assert.equal(casa.dados().pedidos.length, 1, "closing the dialog saved nothing");
  await p.elemento(`//li[contains(@class,"site")]//b[normalize-space(.)=${literal(SITE.nome)}]`);
}

// The frame at the smallest window the program allows and at its opening size,
// in every language and both themes, with one and with two people: every rail
// button and the rail's foot can be brought into view, the person select keeps
// its height, the start screen's glow stays inside its scrolling area, and the
// dialog headings keep their size. Screenshots of the smallest window land in
// ui/.fotos/tamanhos/.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { abrirNavegador, servirPagina, vigiarErros } from "./apoio.mjs";

const FOTOS = fileURLToPath(new URL("../.fotos/tamanhos/", import.meta.url));
mkdirSync(FOTOS, { recursive: true });

const IDIOMAS = ["pt-BR", "pt-PT", "en", "es", "fr", "de", "it", "ja", "ar"];
const TAMANHOS = [
  { largura: 1024, altura: 560 },
  { largura: 1280, altura: 800 },
];
const TEMAS = ["light", "dark"];
// Long enough to overflow the rail's select, Latin letters in every language.
const SEGUNDA_PESSOA = "Joaquim Alberto Pereira da Silva Junior";
// The smallest window, looked at by eye.
const FOTOGRAFADOS = new Set(["pt-PT", "de", "ja", "ar"]);

/**
 * Everything measured in one state of the page, as a list of faults (empty
 * when the state is right). Runs in the page.
 */
function medir(esperaSeletor) {
  const falhas = [];
  const altura = window.innerHeight;
  const largura = window.innerWidth;
  const raiz = document.scrollingElement;

  // The part of an element's box that is painted: its box cut by the window
  // and by every ancestor that clips it, which for a positioned box are only
  // those on its chain of containing blocks.
  const pintado = (el) => {
    const r = el.getBoundingClientRect();
    let c = { top: r.top, bottom: r.bottom, left: r.left, right: r.right };
    let posicao = getComputedStyle(el).position;
    for (let a = el.parentElement; a; a = a.parentElement) {
      const s = getComputedStyle(a);
      const formaBloco = s.transform !== "none" || s.filter !== "none" || s.contain.includes("paint");
      const contem =
        posicao === "fixed" ? formaBloco : posicao === "absolute" ? s.position !== "static" || formaBloco : true;
      if (!contem) continue;
      posicao = s.position;
      if (s.overflowX === "visible" && s.overflowY === "visible") continue;
      const q = a.getBoundingClientRect();
      c = {
        top: Math.max(c.top, q.top),
        bottom: Math.min(c.bottom, q.bottom),
        left: Math.max(c.left, q.left),
        right: Math.min(c.right, q.right),
      };
    }
    return {
      top: Math.max(c.top, 0),
      bottom: Math.min(c.bottom, altura),
      left: Math.max(c.left, 0),
      right: Math.min(c.right, largura),
    };
  };
  const descrever = (r) => `${Math.round(r.top)}..${Math.round(r.bottom)}`;

  // Each rail button and the foot, brought into view the way focus or a wheel
  // would, must then be whole, inside the window, and the top element at its centre.
  const alcancaveis = [...document.querySelectorAll(".rail .nav-b"), document.querySelector(".rail-foot")];
  if (alcancaveis.length !== 7 || alcancaveis.includes(null)) falhas.push("rail without six buttons and a foot");
  for (const el of alcancaveis) {
    if (!el) continue;
    el.scrollIntoView({ block: "nearest", inline: "nearest" });
    const nome = el.dataset.secao ?? "rail-foot";
    const r = el.getBoundingClientRect();
    const v = pintado(el);
    const inteiro =
      v.top <= r.top + 0.5 && v.bottom >= r.bottom - 0.5 && v.left <= r.left + 0.5 && v.right >= r.right - 0.5;
    if (!inteiro) falhas.push(`${nome} cut: box ${descrever(r)}, shown ${descrever(v)}`);
    const noCentro = document.elementFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    if (inteiro && !el.contains(noCentro)) falhas.push(`${nome} covered by ${noCentro?.className}`);
  }
  // Bringing them into view must not have moved the window's own contents.
  if (raiz.scrollTop !== 0 || raiz.scrollLeft !== 0) falhas.push("the document scrolled");
  const app = document.querySelector(".app").getBoundingClientRect();
  if (app.top !== 0 || app.bottom > altura) falhas.push(`frame moved or taller than the window: ${descrever(app)}`);
  const rail = document.querySelector(".rail").getBoundingClientRect();
  if (rail.bottom > altura + 0.5) falhas.push(`rail ends below the window at ${Math.round(rail.bottom)}`);
  // Put the rail back as a person finds it.
  for (const el of document.querySelectorAll(".rail *")) if (el.scrollTop) el.scrollTop = 0;

  const seletores = document.querySelectorAll(".rail .pessoa-sel");
  if (seletores.length !== esperaSeletor) falhas.push(`${seletores.length} person selects`);
  for (const s of seletores) {
    const h = s.getBoundingClientRect().height;
    if (h !== 34) falhas.push(`person select ${h}px high`);
    // A Latin name in a right-to-left page runs from its own start.
    if (document.documentElement.dir === "rtl") {
      const e = getComputedStyle(s);
      if (e.unicodeBidi !== "plaintext" && e.direction !== "ltr") falhas.push("person select in the page's direction");
    }
  }

  const brilho = document.querySelector(".stage .welcome-glow");
  if (!brilho) {
    falhas.push("no start screen");
  } else {
    const area = brilho.closest(".scroll");
    const v = pintado(brilho);
    const barra = document.querySelector(".titlebar").getBoundingClientRect();
    for (const el of [document.querySelector(".titlebar"), ...document.querySelectorAll(".titlebar *")]) {
      const t = el.getBoundingClientRect();
      if (t.width === 0 || t.height === 0) continue;
      const cruza = v.top < t.bottom && v.bottom > t.top && v.left < t.right && v.right > t.left;
      if (cruza) {
        falhas.push(`glow over the title bar's ${el.className || el.tagName} (glow from ${Math.round(v.top)}, bar to ${barra.bottom})`);
        break;
      }
    }
    const a = area?.getBoundingClientRect();
    if (!a || v.top < a.top - 0.5 || v.bottom > a.bottom + 0.5 || v.left < a.left - 0.5 || v.right > a.right + 0.5) {
      falhas.push("glow painted outside the scrolling area");
    }
    // It belongs to the content: scrolling the area carries it along.
    if (area && area.scrollHeight > area.clientHeight + 20) {
      const antes = brilho.getBoundingClientRect().top;
      area.scrollTop = 20;
      const depois = brilho.getBoundingClientRect().top;
      area.scrollTop = 0;
      if (Math.abs(antes - depois - 20) > 0.5) falhas.push(`glow moved ${antes - depois}px when the content moved 20px`);
    }
  }
  return falhas;
}

describe("the frame at every window size, language, theme and number of people", () => {
  let servidor;
  let navegador;
  before(async () => {
    servidor = await servirPagina();
    navegador = await abrirNavegador({ locale: "pt-BR", colorScheme: "light" });
    await navegador.contexto.route(
      (u) => u.hostname !== "127.0.0.1",
      (rota) => rota.abort(),
    );
  });
  after(async () => {
    await navegador?.fechar();
    await servidor?.fechar();
  });

  async function mudarIdioma(pagina, tag) {
    await pagina.locator(".tb-lang select").selectOption(tag);
    await pagina.waitForFunction((t) => document.documentElement.lang === t, tag);
    await pagina.locator(".stage .welcome-glow").waitFor({ state: "attached" });
  }

  async function mudarTema(pagina, tema) {
    const agora = await pagina.getAttribute("html", "class");
    if (agora !== tema) await pagina.locator(".tb-btn").click();
    assert.equal(await pagina.getAttribute("html", "class"), tema);
  }

  async function acrescentarPessoa(pagina) {
    await pagina.locator('.nav-b[data-secao="pessoas"]').click();
    await pagina.locator(".stage .pessoas-pe .acoes .btn-outline").click();
    await pagina.locator(".stage #nome").fill(SEGUNDA_PESSOA);
    await pagina.locator(".stage .acoes .btn-primary").click();
    await pagina.locator(".rail .pessoa-sel").waitFor();
    assert.equal(await pagina.locator(".rail .pessoa-sel").inputValue(), "p2");
    await pagina.locator('.nav-b[data-secao="inicio"]').click();
  }

  for (const { largura, altura } of TAMANHOS) {
    test(`${largura}×${altura}`, async () => {
      const pagina = await navegador.contexto.newPage();
      const erros = vigiarErros(pagina);
      await pagina.setViewportSize({ width: largura, height: altura });
      await pagina.goto(servidor.url);
      await pagina.evaluate(() => localStorage.clear());
      await pagina.reload();
      await pagina.locator(".stage .welcome-glow").waitFor({ state: "attached" });
      const falhas = [];
      for (const pessoas of [1, 2]) {
        if (pessoas === 2) await acrescentarPessoa(pagina);
        for (const tag of IDIOMAS) {
          await mudarIdioma(pagina, tag);
          for (const tema of TEMAS) {
            await mudarTema(pagina, tema);
            await pagina.evaluate(() => document.fonts.ready);
            for (const f of await pagina.evaluate(medir, pessoas === 2 ? 1 : 0)) {
              falhas.push(`${tag} ${tema} ${pessoas}p: ${f}`);
            }
            if (largura === 1024 && FOTOGRAFADOS.has(tag) && pessoas === 2) {
              await pagina.screenshot({ path: `${FOTOS}${tag}-${tema}.png`, animations: "disabled" });
            }
          }
        }
      }
      assert.deepEqual(falhas, []);
      assert.deepEqual(erros, []);
      await pagina.close();
    });
  }

  // The four dialogs: letter, follow-up, deleting a person, bringing back a copy.
  test("dialog headings are 15px on 22px lines, weight 600, at both sizes and in both directions", async () => {
    const pagina = await navegador.contexto.newPage();
    const erros = vigiarErros(pagina);
    const titulo = async () => {
      const h = pagina.locator(".modal.on :is(h1, h2, h3, h4)").first();
      await h.waitFor();
      return h.evaluate((e) => {
        const s = getComputedStyle(e);
        return `${s.fontSize}/${s.lineHeight}/${s.fontWeight}`;
      });
    };
    const fechar = async () => {
      // A press on the backdrop itself, beside the card, closes every dialog.
      await pagina.locator(".modal.on").click({ position: { x: 4, y: 4 } });
      await pagina.locator(".modal.on").waitFor({ state: "detached" });
    };
    const vistos = [];
    for (const [{ largura, altura }, tag] of [
      [TAMANHOS[0], "pt-PT"],
      [TAMANHOS[0], "ar"],
      [TAMANHOS[1], "en"],
    ]) {
      await pagina.setViewportSize({ width: largura, height: altura });
      await pagina.goto(servidor.url);
      await pagina.evaluate((t) => {
        localStorage.clear();
        localStorage.setItem("idioma", t);
      }, tag);
      await pagina.reload();
      const onde = `${tag} ${largura}×${altura}`;
      await pagina.locator(".stage .avisos .advice .btn").click();
      vistos.push([`${onde} follow-up`, await titulo()]);
      await fechar();
      await pagina.locator(".stage .acoes .btn-outline").click();
      vistos.push([`${onde} letter`, await titulo()]);
      if (largura === 1024) await pagina.screenshot({ path: `${FOTOS}${tag}-carta.png`, animations: "disabled" });
      await fechar();
      await pagina.locator('.nav-b[data-secao="pessoas"]').click();
      await pagina.locator(".stage .campos .acoes .btn-ghost").click();
      vistos.push([`${onde} delete`, await titulo()]);
      await fechar();
      await pagina.locator(".stage .pessoas-pe .acoes .btn-ghost").nth(1).click();
      vistos.push([`${onde} import`, await titulo()]);
      await fechar();
    }
    assert.deepEqual(
      vistos,
      vistos.map(([onde]) => [onde, "15px/22px/600"]),
    );
    assert.deepEqual(erros, []);
    await pagina.close();
  });
});

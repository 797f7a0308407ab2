// The built page as the program embeds it: it must run under the embedded
// policy (no inline script, relative addresses, fonts as files) and keep the
// window and dialog interfaces out of the main script until first use.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { DIST } from "./apoio.mjs";

const ativos = readdirSync(join(DIST, "assets"));
const texto = (nome) => readFileSync(join(DIST, "assets", nome), "utf8");

test("the page: no inline script or style, relative addresses only", () => {
  const pagina = readFileSync(join(DIST, "index.html"), "utf8");
  assert.match(pagina, /^<!doctype html>\s*<html lang="pt-BR">/i);
  const scripts = [...pagina.matchAll(/<script\b([^>]*)>([^]*?)<\/script>/g)];
  assert.equal(scripts.length, 1);
  assert.match(scripts[0][1], /type="module"/);
  assert.match(scripts[0][1], /src="\.\/assets\/index-[\w-]+\.js"/);
  assert.equal(scripts[0][2].trim(), "");
  assert.doesNotMatch(pagina, /<style\b|\sstyle=|\son[a-z]+=/i);
  for (const [, endereco] of pagina.matchAll(/(?:src|href)="([^"]+)"/g)) assert.match(endereco, /^\.\/assets\//);
  assert.match(pagina, /<div id="root"><\/div>/);
});

test("the files: one script, one style sheet, the two interfaces, the logo and 84 fonts", () => {
  const porTipo = (re) => ativos.filter((a) => re.test(a));
  assert.equal(porTipo(/^index-[\w-]+\.js$/).length, 1);
  assert.equal(porTipo(/^index-[\w-]+\.css$/).length, 1);
  assert.equal(porTipo(/^janela-[\w-]+\.js$/).length, 1);
  assert.equal(porTipo(/^dialogo-[\w-]+\.js$/).length, 1);
  assert.equal(porTipo(/^logo-[\w-]+\.png$/).length, 1);
  const fontes = porTipo(/\.woff2?$/);
  assert.equal(fontes.length, 84);
  for (const f of fontes) assert.match(f, /^(inter|montserrat|ibm-plex-sans-arabic)-[a-z-]+-\d00-normal-[\w-]+\.woff2?$/);
  assert.equal(ativos.length, 89);
});

test("the style sheet names every font by file and inlines none", () => {
  const css = texto(ativos.find((a) => a.endsWith(".css")));
  assert.doesNotMatch(css, /url\(\s*["']?data:/);
  assert.equal((css.match(/@font-face/g) ?? []).length, 42);
  const nomeados = new Set([...css.matchAll(/url\(["']?\.\/([^)"']+)["']?\)/g)].map((m) => m[1]));
  assert.deepEqual([...nomeados].sort(), ativos.filter((a) => /\.woff2?$/.test(a)).sort());
});

test("the window and dialog interfaces load on demand from the main script", () => {
  const principal = texto(ativos.find((a) => /^index-.*\.js$/.test(a)));
  for (const modulo of ["janela", "dialogo"]) {
    const nome = ativos.find((a) => a.startsWith(`${modulo}-`));
    assert.match(principal, new RegExp(`import\\("\\./${nome.replace(".", "\\.")}"\\)`), nome);
    assert.doesNotMatch(principal, new RegExp(`^import[^;]*${nome.replace(".", "\\.")}`, "m"));
  }
  assert.match(texto(ativos.find((a) => a.startsWith("janela-"))), /plugin:window\|/);
  assert.match(texto(ativos.find((a) => a.startsWith("dialogo-"))), /plugin:dialog\|/);
  assert.doesNotMatch(principal, /\beval\(|new Function\(/);
});

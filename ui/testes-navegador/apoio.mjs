// Shared pieces of the browser tests: a tiny static server for the built page on
// 127.0.0.1, under the same content security policy as inside the program, and
// a headless Chromium with a fresh profile.
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { extname, join, normalize, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

export const DIST = resolve(fileURLToPath(new URL("../dist", import.meta.url)));

export const POLITICA =
  "default-src 'self'; img-src 'self' data:; style-src 'self' 'unsafe-inline'; " +
  "font-src 'self' data:; script-src 'self'";

const TIPOS = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".css": "text/css",
  ".png": "image/png",
  ".woff": "font/woff",
  ".woff2": "font/woff2",
};

export async function servirPagina() {
  try {
    statSync(join(DIST, "index.html"));
  } catch {
    throw new Error("ui/dist is missing: run `npm run build` first");
  }
  const servidor = createServer((req, res) => {
    const caminho = decodeURIComponent(new URL(req.url ?? "/", "http://x").pathname);
    let arquivo = normalize(join(DIST, caminho));
    if (!arquivo.startsWith(DIST)) arquivo = join(DIST, "index.html");
    try {
      if (!statSync(arquivo).isFile()) arquivo = join(DIST, "index.html");
    } catch {
      arquivo = join(DIST, "index.html");
    }
    const cabecalhos = { "Content-Type": TIPOS[extname(arquivo)] ?? "application/octet-stream" };
    if (arquivo.endsWith(".html")) cabecalhos["Content-Security-Policy"] = POLITICA;
    res.writeHead(200, cabecalhos);
    res.end(readFileSync(arquivo));
  });
  await new Promise((ok) => servidor.listen(0, "127.0.0.1", ok));
  const { port } = servidor.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    fechar: () => new Promise((ok) => servidor.close(ok)),
  };
}

export const ARGUMENTOS_CHROMIUM = [
  "--headless",
  "--no-sandbox",
  "--disable-gpu",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

/** A browser context with a fresh profile; `fechar` removes the profile too. */
export async function abrirNavegador(opcoes = {}) {
  const perfil = mkdtempSync(join(tmpdir(), "sorvanta-chromium-"));
  const contexto = await chromium.launchPersistentContext(perfil, {
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: ARGUMENTOS_CHROMIUM,
    viewport: { width: 1280, height: 800 },
    ...opcoes,
  });
  // A busy build machine can be slow to paint; waits fail only well past normal.
  contexto.setDefaultTimeout(90_000);
  return {
    contexto,
    async fechar() {
      await contexto.close();
      rmSync(perfil, { recursive: true, force: true });
    },
  };
}

/** Collects page errors, console errors and policy violations of a page. */
export function vigiarErros(pagina) {
  const erros = [];
  pagina.on("pageerror", (e) => erros.push(`pageerror: ${e.message}`));
  pagina.on("console", (m) => {
    if (m.type() === "error") erros.push(`console: ${m.text()}`);
  });
  return erros;
}

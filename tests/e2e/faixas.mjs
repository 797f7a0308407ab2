// The password range service played on 127.0.0.1 over HTTPS, with a test root
// authority that only the password test build of the program trusts.
import { execFileSync } from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import https from "node:https";
import path from "node:path";

function openssl(...args) {
  execFileSync("openssl", args, { stdio: ["ignore", "ignore", "pipe"] });
}

// A root authority and a server certificate for 127.0.0.1 signed by it. The
// root stays between runs so that the test build is not rebuilt each time.
export function autoridade(pasta) {
  fs.mkdirSync(pasta, { recursive: true });
  const a = (n) => path.join(pasta, n);
  if (!fs.existsSync(a("raiz.pem"))) {
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", a("raiz.key"), "-out", a("raiz.pem"),
      "-days", "3650", "-subj", "/CN=Sorvanta e2e test root", "-addext", "basicConstraints=critical,CA:TRUE",
      "-addext", "keyUsage=critical,keyCertSign,cRLSign");
  }
  if (!fs.existsSync(a("servidor.pem")) || fs.statSync(a("servidor.pem")).mtimeMs < fs.statSync(a("raiz.pem")).mtimeMs) {
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", a("servidor.key"), "-out", a("servidor.csr"),
      "-subj", "/CN=127.0.0.1");
    fs.writeFileSync(a("ext.cnf"), "subjectAltName=IP:127.0.0.1\nextendedKeyUsage=serverAuth\nbasicConstraints=CA:FALSE\n");
    openssl("x509", "-req", "-in", a("servidor.csr"), "-CA", a("raiz.pem"), "-CAkey", a("raiz.key"),
      "-CAcreateserial", "-out", a("servidor.pem"), "-days", "3650", "-extfile", a("ext.cnf"));
  }
  return { raiz: a("raiz.pem"), chave: a("servidor.key"), certificado: a("servidor.pem") };
}

export const sha1 = (s) => crypto.createHash("sha1").update(s, "utf8").digest("hex").toUpperCase();

// Answers /range/<5 hex> from `contagens` (full SHA-1 → count), with padding
// lines, and holds the answer for the prefixes in `lentos` until released.
export class ServidorDeFaixas {
  constructor({ chave, certificado }) {
    this.contagens = new Map();
    this.lentos = new Map();
    this.pedidos = [];
    this.servidor = https.createServer({ key: fs.readFileSync(chave), cert: fs.readFileSync(certificado) }, (q, r) =>
      this.responder(q, r),
    );
  }

  escutar(porta) {
    return new Promise((resolve, reject) => {
      this.servidor.once("error", reject);
      this.servidor.listen(porta, "127.0.0.1", () => resolve(this.servidor.address().port));
    });
  }

  // The next check of `senha` waits until the returned function is called.
  segurar(senha) {
    let soltar;
    const solto = new Promise((r) => (soltar = r));
    this.lentos.set(sha1(senha).slice(0, 5), solto);
    return soltar;
  }

  async responder(q, r) {
    this.pedidos.push({ caminho: q.url, cabecalhos: q.headers, quando: Date.now() });
    const m = /^\/range\/([0-9A-F]{5})$/.exec(q.url);
    if (q.method !== "GET" || !m) {
      r.writeHead(404).end();
      return;
    }
    const prefixo = m[1];
    if (this.lentos.has(prefixo)) {
      const espera = this.lentos.get(prefixo);
      this.lentos.delete(prefixo);
      await espera;
    }
    const linhas = [];
    for (const [hash, n] of this.contagens) if (hash.startsWith(prefixo)) linhas.push(`${hash.slice(5)}:${n}`);
    for (let i = 0; i < 20; i++) linhas.push(`${crypto.randomBytes(18).toString("hex").toUpperCase().slice(0, 35)}:0`);
    r.writeHead(200, { "content-type": "text/plain" }).end(linhas.join("\r\n"));
  }

  fechar() {
    this.servidor.closeAllConnections?.();
    return new Promise((r) => this.servidor.close(r));
  }
}

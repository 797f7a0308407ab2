// The page's only road to the native side. Inside the application window every
// export sends its command; in an ordinary browser it answers from the
// demonstration mode, so the screens work the same way in both places.
import { frase } from "../idioma";
import { demo, hoje, SITE } from "../demo";
import type {
  Carta, DadosDoPais, Marca, Painel, Pedido, PedidoDeCarta, Pessoa,
  RespostaSenha, SiteDaPessoa, Sobre,
} from "../tipos";
import { invocar, noApp } from "./ipc";

export { noApp, SITE, hoje };
export { normalizarErro, textoDoErro } from "./erro";

export async function sobre(): Promise<Sobre> {
  return noApp ? invocar("sobre") : demo.sobre();
}

export async function painel(): Promise<Painel> {
  return noApp ? invocar("painel") : demo.painel();
}

export async function paises(): Promise<DadosDoPais[]> {
  return noApp ? invocar("paises") : demo.paises();
}

export async function sites(pessoa: string): Promise<SiteDaPessoa[]> {
  return noApp ? invocar("sites", { pessoa }) : demo.sites(pessoa);
}

export async function salvarPessoa(pessoa: Pessoa): Promise<Pessoa> {
  return noApp ? invocar("salvar_pessoa", { pessoa }) : demo.salvarPessoa(pessoa);
}

export async function apagarPessoa(id: string): Promise<void> {
  if (noApp) await invocar("apagar_pessoa", { id });
  else await demo.apagarPessoa(id);
}

export async function marcar(marca: Marca): Promise<void> {
  if (noApp) await invocar("marcar", { marca });
  else await demo.marcar(marca);
}

export async function carta(p: PedidoDeCarta): Promise<Carta> {
  return noApp ? invocar("carta", { p }) : demo.carta(p);
}

export async function cobranca(pedido: string): Promise<Carta> {
  return noApp ? invocar("cobranca", { pedido }) : demo.cobranca(pedido);
}

export async function salvarPedido(pedido: Pedido): Promise<Pedido> {
  return noApp ? invocar("salvar_pedido", { pedido }) : demo.salvarPedido(pedido);
}

export async function apagarPedido(id: string): Promise<void> {
  if (noApp) await invocar("apagar_pedido", { id });
  else await demo.apagarPedido(id);
}

export async function abrirEmail(para: string, c: Carta): Promise<void> {
  if (noApp) await invocar("abrir_email", { para, carta: c });
  else await demo.abrirEmail(para, c);
}

/** The only way the page opens an outside address; the native side decides whether it may. */
export async function abrirLink(url: string): Promise<void> {
  if (noApp) await invocar("abrir_link", { url });
  else await demo.abrirLink(url);
}

export async function conferirSenha(senha: string): Promise<RespostaSenha> {
  return noApp ? invocar("conferir_senha", { senha }) : demo.conferirSenha(senha);
}

export async function salvarRelatorio(pessoa: string, nomeSugerido: string): Promise<string | null> {
  if (!noApp) return demo.salvarRelatorio(pessoa, nomeSugerido);
  const { save } = await import("./dialogo");
  const destino = await save({
    title: frase("arq-relatorio-titulo"),
    defaultPath: nomeSugerido,
    filters: [{ name: frase("arq-relatorio-filtro"), extensions: ["html"] }],
  });
  if (typeof destino !== "string") return null;
  return invocar<string>("salvar_relatorio", { pessoa, destino });
}

export async function abrirRelatorio(caminho: string): Promise<void> {
  if (noApp) await invocar("abrir_relatorio", { caminho });
}

export async function exportar(): Promise<string | null> {
  if (!noApp) return demo.exportar();
  const { save } = await import("./dialogo");
  const destino = await save({
    title: frase("arq-copia-titulo"),
    defaultPath: frase("arq-copia-nome"),
    filters: [{ name: frase("arq-copia-filtro"), extensions: ["json"] }],
  });
  if (typeof destino !== "string") return null;
  await invocar("exportar", { destino });
  return destino;
}

export async function importar(): Promise<boolean> {
  if (!noApp) return demo.importar();
  const { open } = await import("./dialogo");
  const origem = await open({
    title: frase("arq-importar-titulo"),
    filters: [{ name: frase("arq-copia-filtro"), extensions: ["json"] }],
    multiple: false,
    directory: false,
  });
  if (typeof origem !== "string") return false;
  await invocar("importar", { origem });
  return true;
}

export async function definirIdioma(codigo: string): Promise<void> {
  if (noApp) await invocar("definir_idioma", { codigo });
}

export async function copiar(texto: string): Promise<boolean> {
  try {
    await navigator.clipboard.writeText(texto);
    return true;
  } catch {
    return false;
  }
}

export async function janela(acao: string): Promise<void> {
  if (!noApp) return;
  const { janelaAtual } = await import("./janela");
  const atual = janelaAtual();
  if (acao === "minimizar") await atual.minimize();
  else if (acao === "maximizar") await atual.toggleMaximize();
  else await atual.close();
}

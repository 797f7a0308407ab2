import { frase } from "../idioma";
import type { ErroPagina } from "../tipos";

export function normalizarErro(valor: unknown): ErroPagina {
  if (typeof valor === "object" && valor !== null && "erro" in valor) return valor as ErroPagina;
  return { erro: "disco", mensagem: String(valor) };
}

export function textoDoErro(e: ErroPagina): string {
  switch (e.erro) {
    case "vazio":
      return frase("err-vazio");
    case "nao_existe":
      return frase("err-nao-existe");
    case "disco":
      return frase("err-disco", { mensagem: String(e.mensagem ?? "") });
    case "rede":
      return frase("err-rede", { mensagem: String(e.mensagem ?? "") });
    case "endereco_nao_permitido":
      return frase("err-endereco");
    default:
      return "";
  }
}

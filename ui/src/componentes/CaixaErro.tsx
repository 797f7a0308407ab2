import { TriangleAlert } from "lucide-react";
import { textoDoErro } from "../ponte/erro";
import type { ErroPagina } from "../tipos";
import { Icone } from "./Icone";

export function CaixaErro({ erro }: { erro: ErroPagina }) {
  return (
    <div className="erro-box" role="alert">
      <Icone i={TriangleAlert} s={16} />
      <span>{textoDoErro(erro)}</span>
    </div>
  );
}

// The window interface, loaded on the first use of a window button.
import { invocar, rotuloDaJanela } from "./ipc";

export interface JanelaAtual {
  label: string;
  minimize(): Promise<void>;
  toggleMaximize(): Promise<void>;
  close(): Promise<void>;
}

export function janelaAtual(): JanelaAtual {
  const label = rotuloDaJanela();
  const enviar = (operacao: string) => invocar<void>(`plugin:window|${operacao}`, { label });
  return {
    label,
    minimize: () => enviar("minimize"),
    toggleMaximize: () => enviar("toggle_maximize"),
    close: () => enviar("close"),
  };
}

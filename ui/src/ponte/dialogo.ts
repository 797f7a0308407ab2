// The file-dialog interface, loaded on the first use of a file dialog.
import { invocar } from "./ipc";

export interface FiltroDeArquivo {
  name: string;
  extensions: string[];
}

export interface OpcoesDeDialogo {
  title?: string;
  defaultPath?: string;
  filters?: FiltroDeArquivo[];
  multiple?: boolean;
  directory?: boolean;
}

export function open(options: OpcoesDeDialogo = {}): Promise<string | string[] | null> {
  Object.freeze(options);
  return invocar("plugin:dialog|open", { options });
}

export function save(options: OpcoesDeDialogo = {}): Promise<string | null> {
  Object.freeze(options);
  return invocar("plugin:dialog|save", { options });
}

// The one door to the native side: the object that the window layer injects into
// every page it hosts. Outside the application window it does not exist.

export interface PonteNativa {
  label: string;
  invoke(comando: string, args: Record<string, unknown>): Promise<unknown>;
}

declare global {
  interface Window {
    __SORVANTA_IPC__?: PonteNativa;
  }
}

export const noApp: boolean = typeof window !== "undefined" && "__SORVANTA_IPC__" in window;

export function invocar<T>(comando: string, args: Record<string, unknown> = {}): Promise<T> {
  const ponte = window.__SORVANTA_IPC__;
  if (!ponte) return Promise.reject("no bridge to the application");
  return ponte.invoke(comando, args) as Promise<T>;
}

export function rotuloDaJanela(): string {
  return window.__SORVANTA_IPC__?.label ?? "main";
}

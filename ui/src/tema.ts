export type Tema = "claro" | "escuro";

export function temaInicial(): Tema | null {
  try {
    const guardado = localStorage.getItem("tema");
    return guardado === "claro" || guardado === "escuro" ? guardado : null;
  } catch {
    return null;
  }
}

export function sistemaEscuro(): boolean {
  return typeof window.matchMedia === "function" && window.matchMedia("(prefers-color-scheme: dark)").matches;
}

export function guardarTema(tema: Tema): void {
  try {
    localStorage.setItem("tema", tema);
  } catch {
    // Without storage the choice lasts for this page only.
  }
}

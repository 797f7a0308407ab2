import { type RefObject, useEffect } from 'react';

// What the keyboard can reach with Tab, in document order.
export const FOCAVEIS = [
  'a[href]',
  'button:not([disabled])',
  'input:not([disabled]):not([type="hidden"])',
  'select:not([disabled])',
  'textarea:not([disabled])',
  '[tabindex]:not([tabindex="-1"])',
].join(',');

// The heading of the section on screen, where the focus goes when nothing nearer
// is left. It takes the focus from a script without entering the Tab order.
export function tituloDaSecao(): HTMLElement | null {
  const titulo = document.querySelector<HTMLElement>('main h1');
  if (titulo && !titulo.hasAttribute('tabindex')) titulo.tabIndex = -1;
  return titulo;
}

// A section drawn anew may wait for the dashboard's re-read before it has a
// heading (a new person's form, for one); a focus lost longer ago stays lost.
const ESPERA_PELO_TITULO_MS = 3000;

const removeu = (registro: MutationRecord, el: Node) =>
  Array.from(registro.removedNodes).some((n) => n === el || n.contains(el));

// The control of a list row: the row's first element that Tab reaches.
function controleDaLinha(linha: Node | null, lista: Node): HTMLElement | null {
  if (!(linha instanceof HTMLElement) || linha.parentNode !== lista) return null;
  if (linha.matches(FOCAVEIS)) return linha;
  return linha.querySelector<HTMLElement>(FOCAVEIS);
}

// When a removed list row took the focus with it, the row that took its place,
// or the one before it when it was the last.
function linhaVizinha(registro: MutationRecord): HTMLElement | null {
  const lista = registro.target;
  if (!(lista instanceof HTMLUListElement || lista instanceof HTMLOListElement) || !lista.isConnected) return null;
  return controleDaLinha(registro.nextSibling, lista) ?? controleDaLinha(registro.previousSibling, lista);
}

// Keeps the keyboard's focus on the page inside `raiz`: when a redraw removes the
// focused control (a deleted request's button, a site that the filter now hides,
// the form of a person just saved, the screen a step led away from), the browser
// would drop the focus to the page body, where the next Tab starts again at the
// top. The focus moves instead to the next row of the same list, or the previous
// one when the removed row was the last, or else to the section's heading.
// Dialogs return the focus themselves (useDialogoModal), so they are left outside.
export function useFocoQueNaoCai(raiz: RefObject<HTMLElement | null>) {
  useEffect(() => {
    const area = raiz.current;
    if (!area) return;
    let focado: Node | null = document.activeElement;
    let perdido: { vizinha: HTMLElement | null; ate: number } | null = null;

    const aoFocar = (e: FocusEvent) => {
      focado = e.target instanceof Node ? e.target : null;
      perdido = null;
    };

    const observador = new MutationObserver((registros) => {
      const agora = document.activeElement;
      if (agora !== null && agora !== document.body) {
        perdido = null;
        return;
      }
      if (perdido === null) {
        const antes = focado;
        const registro = antes && !antes.isConnected ? registros.find((r) => removeu(r, antes)) : undefined;
        if (!registro) return;
        perdido = { vizinha: linhaVizinha(registro), ate: performance.now() + ESPERA_PELO_TITULO_MS };
      } else if (performance.now() > perdido.ate) {
        perdido = null;
        return;
      }
      const destino = (perdido.vizinha?.isConnected ? perdido.vizinha : null) ?? tituloDaSecao();
      if (destino) destino.focus();
    });

    document.addEventListener('focusin', aoFocar);
    observador.observe(area, { childList: true, subtree: true });
    return () => {
      observador.disconnect();
      document.removeEventListener('focusin', aoFocar);
    };
  }, [raiz]);
}

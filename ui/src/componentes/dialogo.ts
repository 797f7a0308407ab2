import { type MouseEvent, useEffect, useId, useRef } from 'react';

// What the keyboard can reach inside a dialog's card, in document order.
const FOCAVEIS = [
  'a[href]',
  'button:not([disabled])',
  'input:not([disabled]):not([type="hidden"])',
  'select:not([disabled])',
  'textarea:not([disabled])',
  '[tabindex]:not([tabindex="-1"])',
].join(',');

function focaveis(cartao: HTMLElement): HTMLElement[] {
  return Array.from(cartao.querySelectorAll<HTMLElement>(FOCAVEIS)).filter(
    (el) => el.tabIndex >= 0 && !el.closest('[inert]') && el.getClientRects().length > 0,
  );
}

// Everything beside the path from the dialog up to the body becomes inert, so
// neither Tab nor a screen reader's cursor reaches what the backdrop covers.
// Returns the elements it changed, to give them back exactly as they were.
function tornarInerteEmVolta(dialogo: HTMLElement): HTMLElement[] {
  const mudados: HTMLElement[] = [];
  for (let el: HTMLElement | null = dialogo; el && el !== document.body; el = el.parentElement) {
    const pai: HTMLElement | null = el.parentElement;
    if (!pai) break;
    for (const irmao of Array.from<Element>(pai.children)) {
      if (irmao === el || !(irmao instanceof HTMLElement) || irmao.inert) continue;
      if (irmao.tagName === 'SCRIPT' || irmao.tagName === 'STYLE') continue;
      irmao.inert = true;
      mudados.push(irmao);
    }
  }
  return mudados;
}

// Where the focus goes when the control that opened the dialog is gone: the
// current section's heading.
function tituloDaSecao(): HTMLElement | null {
  const titulo = document.querySelector<HTMLElement>('main h1');
  if (titulo && !titulo.hasAttribute('tabindex')) titulo.tabIndex = -1;
  return titulo;
}

// A dialog's action often re-reads the dashboard and redraws the section a
// moment after the dialog has closed, taking the opener with it (a deleted
// person's button): the focus would fall to the page body. For a short while
// after closing, move it to the section's heading when that happens.
function vigiarAbridor(abridor: HTMLElement) {
  const fim = performance.now() + 3000;
  const olhar = () => {
    const agora = document.activeElement;
    if (agora !== abridor && agora !== document.body && agora !== null) return;
    if (!abridor.isConnected) {
      tituloDaSecao()?.focus({ preventScroll: true });
      return;
    }
    if (performance.now() < fim) requestAnimationFrame(olhar);
  };
  requestAnimationFrame(olhar);
}

// Keyboard behaviour of a modal dialog: on open the focus moves to the
// dialog's heading, Tab and Shift+Tab cycle inside the card while it is open,
// and on close the focus returns to the control that opened it.
export function useDialogoModal() {
  const dialogo = useRef<HTMLDivElement>(null);
  const cartao = useRef<HTMLDivElement>(null);
  const titulo = useRef<HTMLHeadingElement>(null);
  const idDoTitulo = useId();

  useEffect(() => {
    const fundo = dialogo.current;
    const card = cartao.current;
    if (!fundo || !card) return;
    const ativo = document.activeElement;
    const abridor = ativo instanceof HTMLElement && ativo !== document.body && !fundo.contains(ativo) ? ativo : null;
    const inertes = tornarInerteEmVolta(fundo);
    (titulo.current ?? card).focus({ preventScroll: true });

    const teclas = (e: KeyboardEvent) => {
      if (e.key !== 'Tab' || e.altKey || e.ctrlKey || e.metaKey) return;
      const lista = focaveis(card);
      if (lista.length === 0) {
        e.preventDefault();
        return;
      }
      const primeiro = lista[0];
      const ultimo = lista[lista.length - 1];
      const agora = document.activeElement;
      const dentro = agora instanceof HTMLElement && card.contains(agora);
      if (!dentro) {
        e.preventDefault();
        (e.shiftKey ? ultimo : primeiro).focus();
      } else if (e.shiftKey && (agora === primeiro || agora === titulo.current || agora === card)) {
        e.preventDefault();
        ultimo.focus();
      } else if (!e.shiftKey && agora === ultimo) {
        e.preventDefault();
        primeiro.focus();
      }
    };
    document.addEventListener('keydown', teclas, true);

    return () => {
      document.removeEventListener('keydown', teclas, true);
      for (const el of inertes) el.inert = false;
      const destino = abridor && abridor.isConnected && !abridor.closest('[inert]') ? abridor : tituloDaSecao();
      destino?.focus({ preventScroll: true });
      if (destino === abridor && abridor) vigiarAbridor(abridor);
    };
  }, []);

  return {
    // The backdrop: a click on the backdrop itself, not inside the card, closes.
    fundo: (fechar: () => void) => ({
      ref: dialogo,
      className: 'modal on',
      role: 'dialog',
      'aria-modal': true,
      onClick: (e: MouseEvent<HTMLDivElement>) => {
        if (e.target === e.currentTarget) fechar();
      },
    }),
    cartao,
    titulo,
    idDoTitulo,
  };
}

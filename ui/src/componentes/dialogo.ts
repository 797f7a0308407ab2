import { type MouseEvent, useEffect, useId, useRef } from 'react';
import { FOCAVEIS, tituloDaSecao } from './foco';

// What the keyboard can reach inside a dialog's card, in document order.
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

// Keyboard behaviour of a modal dialog: on open the focus moves to the
// dialog's heading, Tab and Shift+Tab cycle inside the card while it is open,
// and on close the focus returns to the control that opened it, or to the
// section's heading when the close took the opener away (a letter saved moves to
// the requests). An opener that a later redraw removes (a deleted person's form,
// after the dashboard's re-read) is left to useFocoQueNaoCai.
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

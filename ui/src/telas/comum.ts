import { useEffect, useRef, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { frase } from '../idioma';
import { normalizarErro } from '../ponte';
import type { Dia, ErroPagina, EstadoPedido, EstadoSite, Marca, Pedido, TipoPedido } from '../tipos';

export type Tom = 'neutral' | 'ok' | 'warn' | 'danger' | 'brand';

export const TIPOS_PEDIDO: readonly TipoPedido[] = ['exclusao', 'acesso', 'oposicao'];

export const LINGUAS_CARTA = ['pt', 'en', 'es'] as const;

export const ESTADOS_SITE_ESCOLHIVEIS: readonly EstadoSite[] = [
  'a_conferir',
  'encontrado',
  'nao_encontrado',
  'removido',
];

export const TOM_ESTADO_SITE: Readonly<Record<string, Tom>> = {
  a_conferir: 'neutral',
  encontrado: 'danger',
  nao_encontrado: 'ok',
  pedido_feito: 'warn',
  removido: 'ok',
};

// Key order is the order of the requests screen's state chips.
export const TOM_ESTADO_PEDIDO: Readonly<Record<string, Tom>> = {
  rascunho: 'neutral',
  enviado: 'warn',
  em_andamento: 'brand',
  atendido: 'ok',
  recusado: 'danger',
};

export const ESTADOS_PEDIDO = Object.keys(TOM_ESTADO_PEDIDO) as EstadoPedido[];

const hifens = (codigo: string) => codigo.replace(/_/g, '-');

export const nomeDoTipo = (tipo: string) => frase(`carta-tipo-${tipo}`);
export const nomeDoEstadoSite = (estado: string) => frase(`estado-site-${hifens(estado)}`);
export const nomeDoEstadoPedido = (estado: string) => frase(`ped-estado-${hifens(estado)}`);

export function marcaDe(marcas: readonly Marca[], pessoa: string, site: string): Marca | undefined {
  return marcas.find((m) => m.pessoa === pessoa && m.site === site);
}

export function pedidosDe(pedidos: readonly Pedido[], pessoa: string): Pedido[] {
  return pedidos.filter((p) => p.pessoa === pessoa);
}

const MS_POR_DIA = 86_400_000;

// A day as the value of a date input: the UTC calendar date, year-month-day.
export function diaParaIso(dia: Dia | null): string {
  if (dia === null) return '';
  return new Date(dia * MS_POR_DIA).toISOString().slice(0, 10);
}

// The value of a date input as a day number, null when the field is empty or unreadable.
export function isoParaDia(texto: string): Dia | null {
  const m = /^(\d{4,})-(\d{2})-(\d{2})$/.exec(texto.trim());
  if (!m) return null;
  const ms = Date.UTC(Number(m[1]), Number(m[2]) - 1, Number(m[3]));
  return Number.isFinite(ms) ? Math.floor(ms / MS_POR_DIA) : null;
}

// A person's name made safe to stand inside a suggested file name: nothing in
// it may name another folder or be refused by the file system, so separators
// and reserved characters become hyphens and control characters spaces.
export function nomeParaArquivo(nome: string): string {
  return nome
    .replace(/[\u0000-\u001f\u007f-\u009f]/g, ' ')
    .replace(/[/\\:*?"<>|]/g, '-')
    .replace(/\s+/g, ' ')
    .trim();
}

// A screen's confirmation covers the whole window, title bar included, like the
// frame's own dialogs; the stage alone would leave the rail and title bar live.
export function acimaDeTudo(conteudo: ReactNode) {
  const raiz = document.querySelector('.app');
  return raiz ? createPortal(conteudo, raiz) : conteudo;
}

/**
 * A screen's saves that go out one record at a time (a field left, a chip
 * clicked), for the control beside them that must act on what they store: the
 * click or key that opens it is often the one that just took the focus from a
 * field whose save has only left. `salvar` sends a record's save under its key
 * (`desfazer` forgets what the screen took as sent when it fails, then the error
 * goes to `onErro`; when it succeeds the dashboard is read again); `guardado`
 * settles once the key's latest save and the dashboard after it are in, with
 * whether it was stored, at once true when none is out.
 */
export function useSalvamentos(onMudou: () => void | Promise<void>, onErro: (erro: ErroPagina) => void) {
  const emCurso = useRef(new Map<string, Promise<boolean>>());
  const salvar = (chave: string, enviar: () => Promise<unknown>, desfazer: () => void) => {
    const salvo = (async () => {
      try {
        await enviar();
      } catch (e) {
        desfazer();
        onErro(normalizarErro(e));
        return false;
      }
      await onMudou();
      return true;
    })();
    emCurso.current.set(chave, salvo);
    void salvo.then(() => {
      if (emCurso.current.get(chave) === salvo) emCurso.current.delete(chave);
    });
  };
  const guardado = (chave: string) => emCurso.current.get(chave) ?? Promise.resolve(true);
  return { salvar, guardado };
}

// Whether the component is still on screen: a reply that arrives after it is
// gone (section left, dialog closed) is dropped instead of set on nothing.
export function useNaTela() {
  const naTela = useRef(true);
  useEffect(() => {
    naTela.current = true;
    return () => {
      naTela.current = false;
    };
  }, []);
  return naTela;
}

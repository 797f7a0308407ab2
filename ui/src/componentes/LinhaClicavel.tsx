import { type KeyboardEvent, type ReactNode, useRef } from 'react';

export interface PropsDeLinhaClicavel {
  className: string;
  onAtivar: () => void;
  /** For a row that opens and closes its details below itself; left out for a row that leads elsewhere. */
  aberta?: boolean;
  children: ReactNode;
}

// A list row that works as a button. It stays a div, since its texts and chips
// are laid out as blocks that a button element may not hold; so it takes the Tab
// focus itself and answers the keys as a native button does: Enter on the key
// press, Space on its release, and Space never scrolls the list behind it.
export function LinhaClicavel({ className, onAtivar, aberta, children }: PropsDeLinhaClicavel) {
  // Space acts only when it went down on this row: a Space pressed on another
  // control and released after the focus moved here is not a press of the row.
  const espacoAqui = useRef(false);
  const descer = (e: KeyboardEvent<HTMLDivElement>) => {
    if (e.target !== e.currentTarget) return;
    if (e.key === 'Enter') {
      e.preventDefault();
      if (!e.repeat) onAtivar();
    } else if (e.key === ' ') {
      e.preventDefault();
      espacoAqui.current = true;
    }
  };
  const subir = (e: KeyboardEvent<HTMLDivElement>) => {
    if (e.target !== e.currentTarget || e.key !== ' ') return;
    e.preventDefault();
    if (espacoAqui.current) {
      espacoAqui.current = false;
      onAtivar();
    }
  };
  return (
    <div
      role="button"
      tabIndex={0}
      aria-expanded={aberta}
      className={className}
      onClick={onAtivar}
      onKeyDown={descer}
      onKeyUp={subir}
      onBlur={() => {
        espacoAqui.current = false;
      }}
    >
      {children}
    </div>
  );
}

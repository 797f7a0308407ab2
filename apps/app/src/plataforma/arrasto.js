// Title-bar elements marked data-sorvanta-arrastar move the window when pressed with
// the primary button, and toggle maximise on a double press. Only the marked element
// itself counts, so buttons inside a title bar keep their clicks.
(() => {
  const ipc = window.__SORVANTA_IPC__;
  if (!ipc) return;
  const ATRIBUTO = 'data-sorvanta-arrastar';
  document.addEventListener(
    'mousedown',
    (evento) => {
      const alvo = evento.target;
      if (evento.button !== 0 || !(alvo instanceof Element) || !alvo.hasAttribute(ATRIBUTO)) return;
      if (evento.detail === 1) {
        evento.preventDefault();
        ipc.invoke('plugin:window|start_dragging', { label: ipc.label }).catch(() => {});
      } else if (evento.detail === 2) {
        evento.preventDefault();
        ipc.invoke('plugin:window|internal_toggle_maximize', { label: ipc.label }).catch(() => {});
      }
    },
    true,
  );
})();

// The page's way to the native side: window.__SORVANTA_IPC__.invoke(command, args)
// resolves with the parsed reply or rejects with the parsed error value, an object
// or a plain string, exactly as the native side sent it.
(() => {
  const canal = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.sorvanta;
  if (!canal || window.__SORVANTA_IPC__) return;
  const enviar = canal.postMessage.bind(canal);
  const parse = JSON.parse;
  const stringify = JSON.stringify;

  // The native side answers "1" + JSON for a success and "0" + JSON for an error.
  async function invoke(command, args) {
    const resposta = await enviar([String(command), stringify(args === undefined ? {} : args)]);
    const valor = parse(resposta.slice(1));
    if (resposta[0] === '1') return valor;
    throw valor;
  }

  Object.defineProperty(window, '__SORVANTA_IPC__', {
    value: Object.freeze({ label: 'main', invoke }),
    enumerable: false,
    configurable: false,
    writable: false,
  });
})();

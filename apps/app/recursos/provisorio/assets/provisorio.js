const ipc = window.__SORVANTA_IPC__;

for (const botao of document.querySelectorAll('[data-acao]')) {
  botao.addEventListener('click', () => {
    ipc?.invoke(`plugin:window|${botao.dataset.acao}`, { label: ipc.label }).catch(() => {});
  });
}

ipc
  ?.invoke('sobre', {})
  .then((sobre) => {
    document.getElementById('versao').textContent = `Versão ${sobre.versao}`;
  })
  .catch(() => {});

// The dialog facility's start script: alert and confirm go through its message
// command, like the rest of the native dialogs.
(() => {
  const ipc = window.__SORVANTA_IPC__;
  if (!ipc) return;
  window.alert = (message) => {
    ipc.invoke('plugin:dialog|message', { message: String(message) }).catch(() => {});
  };
  window.confirm = async (message) =>
    (await ipc.invoke('plugin:dialog|message', { message: String(message), buttons: 'OkCancel' })) === 'Ok';
})();

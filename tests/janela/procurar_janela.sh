# Sourced by the scripts that start the real program under a virtual display.
#
#   procurar_janela ERROS   prints the id of the program's visible window, or fails
#                           after about a minute with the program's ERROS file

procurar_janela() {
  # xdotool's search ends with an X error (BadWindow) when a window it looks at goes
  # away meanwhile, as GTK's short-lived windows do while it starts: ask again.
  local janela=""
  for _ in $(seq 300); do
    janela=$(xdotool search --onlyvisible --name '^Sorvanta$' 2>/dev/null | head -n 1) || true
    [ -n "$janela" ] && break
    sleep 0.2
  done
  [ -n "$janela" ] || { echo "FAIL: no window" >&2; cat "$1" >&2; return 1; }
  echo "$janela"
}

#!/usr/bin/env bash
# Time from process start to the page's first visible paint under a virtual display,
# median of several runs, for Sorvanta and for a bare WebKitGTK window loading the
# same built page. Run after a build (./run or cmake --build build).
#
#   bench/primeira_pintura.sh [RUNS, default 7]
set -euo pipefail
cd "$(dirname "$0")/.."
vezes=${1:-7}
obra=$(mktemp -d)
trap 'rm -rf "$obra"' EXIT

flags=$(pkg-config --cflags --libs gtk+-3.0 webkit2gtk-4.1 x11)
g++ -std=c++20 -O2 -o "$obra/esperar_pintura" bench/pintura/esperar_pintura.cpp $flags
g++ -std=c++20 -O2 -o "$obra/janela_nua" bench/pintura/janela_nua.cpp $flags
[ -x build/apps/app/sorvanta ] || { echo "build first: cmake --build build"; exit 1; }
[ -f ui/dist/index.html ] || { echo "no ui/dist: build the page first"; exit 1; }

medir() {  # NAME COMMAND...
  local nome=$1; shift
  local tempos=()
  for _ in $(seq "$vezes"); do
    rm -rf "$obra/casa"; mkdir -p "$obra/casa"
    local t
    t=$(HOME="$obra/casa" XDG_DATA_HOME="$obra/casa/d" XDG_CONFIG_HOME="$obra/casa/c" XDG_CACHE_HOME="$obra/casa/k" \
        DBUS_SESSION_BUS_ADDRESS=disabled: NO_AT_BRIDGE=1 \
        xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
          inicio=$(date +%s%N)
          "$@" >/dev/null 2>&1 &
          p=$!
          '"$obra"'/esperar_pintura "'"$nome"'" "$inicio" || echo falhou
          kill $p; wait $p 2>/dev/null || true' _ "$@")
    tempos+=("$t")
  done
  printf '%s\n' "${tempos[@]}" | sort -n | awk -v n="$nome" '{a[NR]=$1} END {printf "%-10s median %d ms  (runs: ", n, a[int((NR+1)/2)]; for (i=1;i<=NR;i++) printf "%s%s", a[i], (i<NR?" ":")\n")}'
}

medir Sorvanta build/apps/app/sorvanta
medir Nua "$obra/janela_nua" "$PWD/ui/dist"

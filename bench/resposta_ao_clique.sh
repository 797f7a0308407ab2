#!/usr/bin/env bash
# Time from a click to the next frame in the real window under a virtual display
# (the six sections and the letter dialog, 3 people and 60 requests), beside the
# same clicks on the same built page in headless Chromium, with their ratio; then
# invoke('painel') from the page at 1,000 people / 20,000 requests / 50,000 marks
# beside a bare JSON.parse of its reply. Run after a build.
#
#   bench/resposta_ao_clique.sh [BUILD-FOLDER, default build] [ROUNDS, default 5]
#   TELAS=DIR bench/resposta_ao_clique.sh [BUILD-FOLDER]   # screenshots of every screen instead:
#                                                          # light and dark, Portuguese and Arabic
# WEBKIT_DISABLE_COMPOSITING_MODE=1 in the environment measures the software path.
set -euo pipefail
cd "$(dirname "$0")/.."
obra=${1:-build}
voltas=${2:-5}
[ -x "$obra/apps/app/sorvanta" ] || { echo "build first: cmake --build $obra"; exit 1; }
[ -f ui/dist/index.html ] || { echo "no ui/dist: build the page first"; exit 1; }
[ -d ui/node_modules/playwright-core ] || { echo "no ui/node_modules: run npm ci in ui"; exit 1; }

ferramenta=$(mktemp -d)
trap 'rm -rf "$ferramenta"' EXIT
g++ -std=c++20 -O2 -o "$ferramenta/clique_ate_quadro" bench/pintura/clique_ate_quadro.cpp $(pkg-config --cflags --libs x11 xtst)

argumentos=(--fonte "$PWD" --binario "$PWD/$obra/apps/app/sorvanta" --clique "$ferramenta/clique_ate_quadro"
            --voltas "$voltas")
if [ -n "${TELAS:-}" ]; then
  [ -x "$obra/tests/janela/captura" ] || { echo "build the capture tool first: cmake --build $obra --target captura"; exit 1; }
  argumentos+=(--captura "$PWD/$obra/tests/janela/captura" --telas "$TELAS")
fi
DBUS_SESSION_BUS_ADDRESS=disabled: NO_AT_BRIDGE=1 \
  xvfb-run -a -s "-screen 0 1920x1080x24" node bench/resposta/medir.mjs "${argumentos[@]}"

#!/usr/bin/env bash
# The real program under a virtual display of 1920x1080: its one window's title,
# size, minimum size, place and frame, a second start that opens no second window,
# and a screenshot to look at.
#
#   janela.sh SORVANTA CAPTURA SAIDA.png
set -euo pipefail
. "$(dirname "$0")/procurar_janela.sh"
programa=$1 captura=$2 foto=$3
falhas=0
falha() { echo "FAIL: $*"; falhas=$((falhas + 1)); }

rm -rf "$HOME"
mkdir -p "$HOME"

"$programa" 2>"$HOME/primeiro.err" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

janela=$(procurar_janela "$HOME/primeiro.err") || exit 1

info=$(xwininfo -id "$janela")
campo() { sed -n "s/^ *$1: *//p" <<<"$info"; }
[ "$(campo Width)" = 1280 ] || falha "width $(campo Width)"
[ "$(campo Height)" = 800 ] || falha "height $(campo Height)"
[ "$(campo 'Absolute upper-left X')" = 320 ] || falha "x $(campo 'Absolute upper-left X'), not centred"
[ "$(campo 'Absolute upper-left Y')" = 140 ] || falha "y $(campo 'Absolute upper-left Y'), not centred"

props=$(xprop -id "$janela" _NET_WM_NAME WM_NORMAL_HINTS _MOTIF_WM_HINTS _NET_WM_ICON | cut -c1-200)
grep -q '_NET_WM_NAME(UTF8_STRING) = "Sorvanta"' <<<"$props" || falha "title: $props"
grep -q 'minimum size: 1024 by 560' <<<"$props" || falha "minimum size: $props"
# Motif hints: flags 2 (decorations given), decorations 0 (no system frame).
grep -q '_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x2, 0x0, 0x0' <<<"$props" || falha "frame: $props"
grep -q '_NET_WM_ICON(CARDINAL) = ' <<<"$props" || falha "no window icon"

# Give the page time to draw before the picture, even on a busy machine.
sleep 10
"$captura" "$foto" "$janela" || falha "screenshot"

# A second start must leave the first window alone and open none of its own.
set +e
timeout 60 "$programa" 2>"$HOME/segundo.err"
status=$?
set -e
[ "$status" != 124 ] || falha "the second start kept running"
grep -q 'já está aberto' "$HOME/segundo.err" || [ "$status" = 0 ] || falha "second start: status $status, $(cat "$HOME/segundo.err")"
quantas=$(xdotool search --onlyvisible --name '^Sorvanta$' | wc -l)
[ "$quantas" = 1 ] || falha "$quantas windows after a second start"
kill -0 $pid 2>/dev/null || falha "the first window went away"

kill $pid
wait $pid 2>/dev/null || true
trap - EXIT

if [ "$falhas" -gt 0 ]; then
  echo "$falhas failed"
  exit 1
fi
echo "window checks: 8 passed, 0 failed"

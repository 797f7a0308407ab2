#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given seconds, in parallel.
set -euo pipefail
cd "$(dirname "$0")/.."
segundos=${1:-60}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSORVANTA_FUZZ=ON -DSORVANTA_JANELA=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)"
shopt -s nullglob
pids=()
for alvo in build-fuzz/fuzz/fuzz_*; do
  [ -x "$alvo" ] || continue
  nome=$(basename "$alvo")
  corpus="build-fuzz/corpus/$nome"
  mkdir -p "$corpus"
  semente="fuzz/sementes/${nome#fuzz_}"
  extra=()
  [ -d "$semente" ] && extra+=("$semente")
  "$alvo" -max_total_time="$segundos" -timeout=10 -rss_limit_mb=2048 "$corpus" "${extra[@]}" \
    >"build-fuzz/$nome.log" 2>&1 &
  pids+=("$!:$nome")
done
falhou=0
for par in "${pids[@]}"; do
  if ! wait "${par%%:*}"; then
    echo "fuzz target ${par#*:} found a failure:"; tail -n 40 "build-fuzz/${par#*:}.log"; falhou=1
  else
    echo "fuzz target ${par#*:}: $(grep -E '^Done [0-9]+ runs' "build-fuzz/${par#*:}.log" || echo done)"
  fi
done
exit $falhou

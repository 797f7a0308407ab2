#!/usr/bin/env bash
# What can be checked of the Windows build on Linux: the resource script compiles
# to the icon group, version block and manifest the executable carries, and the
# icon loader compiles against the Windows headers.
#
#   windows.sh SOURCE-ROOT CONFIG-INCLUDE-DIR WORK-DIR
set -euo pipefail
raiz=$1 config=$2 trabalho=$3
mkdir -p "$trabalho"
falhas=0 passos=0
confere() {
  passos=$((passos + 1))
  if ! grep -qE -- "$1" "$trabalho/recursos.rc"; then
    echo "FAIL: resource missing: $1"
    falhas=$((falhas + 1))
  fi
}

rc=$raiz/apps/app/recursos/windows/sorvanta.rc
x86_64-w64-mingw32-windres -I "$(dirname "$rc")" "$rc" -O coff -o "$trabalho/recursos.o"
x86_64-w64-mingw32-windres -i "$trabalho/recursos.o" -O rc -o "$trabalho/recursos.rc"

confere '^32512 14 /\* RT_GROUP_ICON \*/'
for id in 1 2 3 4 5 6 7; do confere "^$id 3 /\\* RT_ICON \\*/"; done
[ "$(grep -c 'RT_ICON \*/' "$trabalho/recursos.rc")" = 7 ] || { echo "FAIL: not seven icon images"; falhas=$((falhas + 1)); }
confere '^1 VERSIONINFO'
confere 'FILEVERSION 0, 1, 1, 0'
confere 'PRODUCTVERSION 0, 1, 1, 0'
confere 'FILEOS 0x40004'
confere 'FILETYPE 0x1'
confere 'BLOCK "000004b0"'
confere 'VALUE "CompanyName", "Kelbrin"'
confere 'VALUE "FileDescription", "Sorvanta"'
confere 'VALUE "FileVersion", "0.1.1"'
confere 'VALUE "ProductName", "Sorvanta"'
confere 'VALUE "ProductVersion", "0.1.1"'
confere 'VALUE "Translation", 0x0, 1200'
confere '^1 24 /\* RT_MANIFEST \*/'
confere '^LANGUAGE 9, 1'

for fonte in "$raiz/apps/app/src/icone.cpp" "$raiz/apps/app/src/plataforma/icone_win32.cpp"; do
  passos=$((passos + 1))
  if ! x86_64-w64-mingw32-g++ -std=c++20 -Wall -Wextra -Werror -c -o "$trabalho/$(basename "$fonte").o" \
      -I "$raiz/apps/app/src" -I "$raiz/libs/privacidade/include" -I "$config" "$fonte"; then
    echo "FAIL: $fonte does not compile for Windows"
    falhas=$((falhas + 1))
  fi
done

echo "windows: $((passos - falhas)) passed, $falhas failed"
[ "$falhas" = 0 ]

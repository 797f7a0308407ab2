#!/usr/bin/env bash
# Sorvanta installed as a desktop application, from `cmake --install` into
# throw-away prefixes.
#
#   instalacao.sh arquivos CMAKE BUILD WORK APP_ID VERSION
#     the installed files, the desktop entry and the AppStream metadata, checked by
#     their validators; a prefix with a space, and a DESTDIR staging install
#   instalacao.sh janela CMAKE BUILD WORK APP_ID VERSION     (under an X display)
#     the installed entry launched as a desktop does: the window's class is the
#     entry's StartupWMClass and its icons come from the installed theme icon
set -euo pipefail
. "$(dirname "$0")/../janela/procurar_janela.sh"
modo=$1 cmake=$2 build=$3 trabalho=$4 id=$5 versao=$6
falhas=0 passou=0
falha() { echo "FAIL: $*"; falhas=$((falhas + 1)); }
confere() { # description, then a command that must succeed
  local o_que=$1
  shift
  if "$@"; then passou=$((passou + 1)); else falha "$o_que"; fi
}

rm -rf "$trabalho"
mkdir -p "$trabalho"
prefixo="$trabalho/pre fixo"
"$cmake" --install "$build" --prefix "$prefixo" >"$trabalho/instalar.log"
entrada="$prefixo/share/applications/$id.desktop"
metadados="$prefixo/share/metainfo/$id.metainfo.xml"
TAMANHOS=(16 24 32 48 64 128 256)

chave() { sed -n "s/^$1=//p" "$entrada"; }

if [ "$modo" = arquivos ]; then
  # Exactly the program, the entry, the metadata and the seven icons: no library,
  # header or test program of the build comes along.
  esperados=("bin/sorvanta" "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml")
  for n in "${TAMANHOS[@]}"; do esperados+=("share/icons/hicolor/${n}x${n}/apps/$id.png"); done
  instalados=$(cd "$prefixo" && find . -type f -printf '%P\n' | sort)
  confere "installed files: $instalados" [ "$instalados" = "$(printf '%s\n' "${esperados[@]}" | sort)" ]
  confere "bin/sorvanta is not executable" [ -x "$prefixo/bin/sorvanta" ]

  # Each icon is a PNG of its folder's size: width and height in the IHDR chunk.
  for n in "${TAMANHOS[@]}"; do
    icone="$prefixo/share/icons/hicolor/${n}x${n}/apps/$id.png"
    lido=$(od -An -tu1 -j16 -N8 "$icone" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')
    confere "$icone is $lido" [ "$lido" = "${n}x${n}" ]
  done

  # Debian 12's desktop-file-validate predates entry version 1.5 and its
  # SingleMainWindow key; there the rest of the entry is checked as a 1.4 entry.
  validar_entrada() {
    local sonda="$trabalho/sonda.desktop"
    printf '[Desktop Entry]\nType=Application\nVersion=1.5\nName=S\nExec=s\nSingleMainWindow=true\n' >"$sonda"
    if desktop-file-validate "$sonda" >/dev/null 2>&1; then
      desktop-file-validate "$1"
    else
      local como_1_4="$trabalho/como-1.4.desktop"
      grep -q '^Version=1\.5$' "$1" && grep -q '^SingleMainWindow=true$' "$1" || return 1
      sed -e 's/^Version=1\.5$/Version=1.4/' -e '/^SingleMainWindow=/d' "$1" >"$como_1_4"
      desktop-file-validate "$como_1_4"
    fi
  }
  confere "desktop-file-validate" validar_entrada "$entrada"
  confere "appstreamcli validate" appstreamcli validate --no-net "$metadados"

  confere "Name: $(chave Name)" [ "$(chave Name)" = Sorvanta ]
  confere "Icon: $(chave Icon)" [ "$(chave Icon)" = "$id" ]
  # The prefix holds a space, so the path is quoted.
  confere "Exec: $(chave Exec)" [ "$(chave Exec)" = "\"$prefixo/bin/sorvanta\"" ]
  confere "Terminal: $(chave Terminal)" [ "$(chave Terminal)" = false ]
  confere "StartupNotify: $(chave StartupNotify)" [ "$(chave StartupNotify)" = true ]
  confere "StartupWMClass: $(chave StartupWMClass)" [ "$(chave StartupWMClass)" = Sorvanta ]
  confere "SingleMainWindow: $(chave SingleMainWindow)" [ "$(chave SingleMainWindow)" = true ]
  confere "Categories: $(chave Categories)" [ "$(chave Categories)" = "Utility;Security;" ]
  # Nine languages: English as the default and eight by locale, each its own text.
  for local in pt_BR pt_PT es fr de it ja ar; do
    confere "no Comment[$local]" [ -n "$(chave "Comment\[$local\]")" ]
  done
  comentarios=$(grep '^Comment' "$entrada" | cut -d= -f2- | sort -u | wc -l)
  confere "$comentarios different Comment texts, not 9" [ "$comentarios" = 9 ]

  xml() { grep -o "<$1[^>]*>[^<]*</$1>" "$metadados" | sed 's/<[^>]*>//g'; }
  confere "metadata id: $(xml id)" [ "$(xml id)" = "$id" ]
  confere "launchable: $(xml launchable)" [ "$(xml launchable)" = "$id.desktop" ]
  confere "metadata licence: $(xml metadata_license)" [ "$(xml metadata_license)" = CC0-1.0 ]
  # The newest release listed is the version being built: a new version needs its
  # release entry.
  ultima=$(grep -o '<release version="[^"]*"' "$metadados" | head -n 1 | cut -d'"' -f2)
  confere "newest release $ultima, the build is $versao" [ "$ultima" = "$versao" ]
  confere "summaries: $(grep -c '<summary' "$metadados")" [ "$(grep -c '<summary' "$metadados")" = 9 ]

  # A package build stages into DESTDIR; the entry names the final path.
  raiz="$trabalho/raiz"
  DESTDIR="$raiz" "$cmake" --install "$build" --prefix /opt/sorvanta >>"$trabalho/instalar.log"
  encenada="$raiz/opt/sorvanta/share/applications/$id.desktop"
  confere "staged program" [ -x "$raiz/opt/sorvanta/bin/sorvanta" ]
  confere "staged Exec: $(sed -n 's/^Exec=//p' "$encenada")" [ "$(sed -n 's/^Exec=//p' "$encenada")" = /opt/sorvanta/bin/sorvanta ]
  confere "nothing outside DESTDIR" [ ! -e /opt/sorvanta/bin/sorvanta ]
else
  export HOME="$trabalho/casa"
  export XDG_DATA_HOME="$HOME/dados" XDG_CONFIG_HOME="$HOME/config" XDG_CACHE_HOME="$HOME/cache"
  export XDG_DATA_DIRS="$prefixo/share:/usr/share"
  mkdir -p "$HOME"
  gio launch "$entrada" 2>"$trabalho/programa.err"
  janela=$(procurar_janela "$trabalho/programa.err") || exit 1
  pid=$(xprop -id "$janela" _NET_WM_PID | awk '{print $3}')
  trap 'kill "$pid" 2>/dev/null || true' EXIT

  confere "the window's program is $(readlink "/proc/$pid/exe")" [ "$(readlink "/proc/$pid/exe")" = "$prefixo/bin/sorvanta" ]
  classe=$(xprop -id "$janela" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
  confere "window class $classe, entry $(chave StartupWMClass)" [ "$classe" = "$(chave StartupWMClass)" ]
  # GTK puts every size the theme holds under the icon's name in _NET_WM_ICON; the
  # picture built into the program is one image of 128 pixels.
  tamanhos=$(xprop -len 100000000 -id "$janela" _NET_WM_ICON | grep -ao 'Icon ([0-9]* x [0-9]*)' |
    sed 's/Icon (\([0-9]*\) x .*/\1/' | sort -n | tr '\n' ' ')
  confere "window icons of sizes $tamanhos" [ "$tamanhos" = "${TAMANHOS[*]} " ]

  kill "$pid"
  trap - EXIT
fi

if [ "$falhas" -gt 0 ]; then
  echo "$falhas failed, $passou passed"
  exit 1
fi
echo "installation checks ($modo): $passou passed, 0 failed"

#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build and test Sorvanta, then
# configures the build folder. Quiet and quick when everything is already there.
set -euo pipefail
cd "$(dirname "$0")/.."

PACOTES=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libicu-dev libxxhash-dev libssl-dev libcurl4-openssl-dev zlib1g-dev libbrotli-dev ca-certificates
  libgtk-3-dev libwebkit2gtk-4.1-dev
  clang libclang-rt-14-dev
  nlohmann-json3-dev
  chromium
  xvfb xauth x11-utils xdotool webkit2gtk-driver xdg-utils dbus-x11
  # The click-to-frame benchmark clicks with a real X pointer.
  libxtst-dev
  desktop-file-utils appstream libglib2.0-bin
  # Debian installs no Japanese font; the page falls back to the system's for Japanese.
  fonts-ipafont-gothic
  binutils-mingw-w64-x86-64 g++-mingw-w64-x86-64
  # The Windows tests run the MinGW program under Wine, in French from a locale of their own.
  wine64 locales
  brotli openssl
  # Tests watch and fault the program's system calls with strace: the data folder's
  # lock, and a save killed at each of its system calls in turn.
  strace
)

# Node.js may come from elsewhere than Debian; only ask apt for it when absent.
command -v npm >/dev/null 2>&1 || PACOTES+=(nodejs npm)

faltando=()
for p in "${PACOTES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltando+=("$p")
done
if ((${#faltando[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "Installing: ${faltando[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${faltando[@]}" >/dev/null
fi

if [ -f ui/package.json ]; then
  if [ ! -d ui/node_modules ] || [ ui/package-lock.json -nt ui/node_modules/.package-lock.json ]; then
    (cd ui && npm ci --no-audit --no-fund --loglevel=error)
  fi
fi

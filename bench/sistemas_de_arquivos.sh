#!/usr/bin/env bash
# The save on the file systems people keep their data on, with and without a busy
# sync client: runs bench/sincronia (sorvanta_sincronia) on throw-away mounts and
# prints one RESULT line a run, each with its conditions, then all of them again.
#
# As root (it mounts). Everything stays on this machine: the sshfs server is an sshd
# started here on 127.0.0.1, on a free port, with a host key and a user key made for
# the run. The mounts, made under a fresh folder and torn down on exit:
#   ext4     a folder on the file system of /tmp when that is ext4, else ext4 on a
#            loop device over an image made by mkfs.ext4
#   xfs      XFS on a loop device over an image made by mkfs.xfs
#   btrfs    btrfs on a loop device over an image made by mkfs.btrfs
#   tmpfs    a tmpfs mount
#   sshfs    sshfs of a local folder through that sshd, with default options or
#            those of --opcoes-sshfs added (a list as -o takes, commas or spaces
#            between, say "kernel_cache" or "auto_cache"), which every sshfs RESULT
#            line names; the runs also look at the same folder from the server's
#            side (--servidor)
#   exfat    exfat-fuse on a loop device over an image made by mkfs.exfat
#   fusefat  fusefat (-o rw+) on a FAT32 image made by mkfs.vfat
# Each is measured with the data folder on the mount ("direto") and with a local
# data folder whose dados.json is a link to a file on the mount ("ligacao"), which
# is how people reach a network or removable drive. Per way, --vezes runs each of
# saves alone ("sem": only the data file and its backup copy may be left, both
# loading), with a client that waits until a save took its last version ("espera"),
# with one that also replaces its own ("substitui"), and, not run unless asked,
# with one that keeps old versions ("arquiva": it renames whatever stands at
# dados.json aside to a .sinc-antiga-<n> of its own, the program's text included,
# then its next version into place), and with another program that keeps files of
# its own, which are not data, at the backup copy's name dados.json.bak and never
# touches dados.json: "copia-renomeia" renames each in from a .sinc-copia-<n>,
# "copia-reescreve" overwrites the bytes of the file there in place, "copia-recria"
# removes the name and creates a new file at it (--na-copia); see the header of
# bench/sincronia/sincronia.cpp for what each counts. "controle", not run unless
# asked, puts each text in place by a bare rename under the waiting client: nearly
# every version must then come out lost, or the measurement is not seeing losses;
# "copia-controle" is the same for the client at the backup copy's name (renaming
# its files in), the bare save first renaming the data file over dados.json.bak.
#
# --escritores says where the sync client writes: "montagem" (the default) through
# the mount, beside the program; "servidor", on sshfs only, in the folder the sshd
# serves, as a sync client on the server or another machine writing there does
# (--cliente-no-servidor): the program's saves then meet renames the mount has not
# heard of, and the versions are counted from the server's files. Mounts without a
# server's side skip it. Saves alone run once a system and way, whatever the list.
# That client keeps its own cadence (--cadencia-servidor, 15 ms by default, about
# one save through sshfs here): a faster one, waiting, renames each version while
# the save that took the last is still under way, so that every save meets one and
# none starts from its own text, which is where the mount's old numbers matter.
# Each cadence may be a range, MIN-MAX ms (say --cadencia 0-5): the client then
# waits a time drawn at random in it before each version, from the run's seed (its
# number), and meets every step of a save now and then instead of the same few.
#
# The mount tools are only needed here: missing ones are installed with apt-get
# (sshfs openssh-server exfat-fuse exfatprogs fusefat dosfstools fuse3 xfsprogs
# btrfs-progs e2fsprogs).
#
# usage: sudo bench/sistemas_de_arquivos.sh [--salvamentos N] [--cadencia MS|MIN-MAX]
#          [--cadencia-local MS|MIN-MAX] [--cadencia-servidor MS|MIN-MAX] [--vezes N]
#          [--sistemas "ext4 xfs btrfs tmpfs sshfs exfat fusefat"] [--formas "direto ligacao"]
#          [--clientes "sem espera substitui arquiva copia-renomeia copia-reescreve copia-recria
#                       controle copia-controle"]
#          [--escritores "montagem servidor"]
#          [--opcoes-sshfs "OPT,..."] [--build DIR] [--tempo-de-salvar S] [--limite S]
#          [--manter]
# Defaults: 800 saves, 3 ms between versions on FUSE and sshfs, 0 ms on ext4, XFS,
# btrfs and tmpfs, 15 ms from the sshfs server's side, a client writing through the
# mount, two runs of each, build folder build-sistemas (configured without the
# window). A run stops saving after 150 s (fewer saves are then counted, and its
# line says so) and is stopped after 300 s in all; the work folder is removed at the
# end (--manter keeps it, unmounted).
set -euo pipefail

RAIZ="$(cd "$(dirname "$0")/.." && pwd)"
SALVAMENTOS=800
CADENCIA=3
CADENCIA_LOCAL=0
CADENCIA_SERVIDOR=15
VEZES=2
SISTEMAS="ext4 xfs btrfs tmpfs sshfs exfat fusefat"
FORMAS="direto ligacao"
CLIENTES="sem espera substitui"
ESCRITORES="montagem"
OPCOES_SSHFS=""
BUILD="$RAIZ/build-sistemas"
TEMPO_DE_SALVAR=150
LIMITE=300
MANTER=0
while (($#)); do
  case "$1" in
    --salvamentos) SALVAMENTOS="$2"; shift 2 ;;
    --cadencia) CADENCIA="$2"; shift 2 ;;
    --cadencia-local) CADENCIA_LOCAL="$2"; shift 2 ;;
    --cadencia-servidor) CADENCIA_SERVIDOR="$2"; shift 2 ;;
    --vezes) VEZES="$2"; shift 2 ;;
    --sistemas) SISTEMAS="$2"; shift 2 ;;
    --formas) FORMAS="$2"; shift 2 ;;
    --clientes) CLIENTES="$2"; shift 2 ;;
    --escritores) ESCRITORES="$2"; shift 2 ;;
    --opcoes-sshfs) OPCOES_SSHFS="$(tr -s ' ,' ',' <<<"$2" | sed 's/^,//; s/,$//')"; shift 2 ;;
    --build) BUILD="$(realpath -m "$2")"; shift 2 ;;
    --tempo-de-salvar) TEMPO_DE_SALVAR="$2"; shift 2 ;;
    --limite) LIMITE="$2"; shift 2 ;;
    --manter) MANTER=1; shift ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done

if [ "$(id -u)" -ne 0 ]; then
  echo "sistemas_de_arquivos.sh mounts file systems: run it as root" >&2
  exit 1
fi
if [ ! -c /dev/fuse ]; then
  echo "no /dev/fuse: the FUSE mounts cannot be made" >&2
  exit 1
fi

faltando=()
for p in sshfs openssh-server exfat-fuse exfatprogs fusefat dosfstools fuse3 xfsprogs btrfs-progs e2fsprogs; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltando+=("$p")
done
if ((${#faltando[@]})); then
  echo "Installing: ${faltando[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${faltando[@]}" >/dev/null
fi

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S "$RAIZ" -B "$BUILD" -G Ninja -DSORVANTA_JANELA=OFF >/dev/null
fi
cmake --build "$BUILD" --target sorvanta_sincronia sorvanta_sondar >/dev/null
MEDIR="$BUILD/bench/sincronia/sorvanta_sincronia"
SONDAR="$BUILD/bench/sincronia/sorvanta_sondar"

TRAB="$(mktemp -d /tmp/sorvanta-sistemas.XXXXXX)"
chmod 700 "$TRAB"
RESULTADOS="$TRAB/resultados"
: >"$RESULTADOS"
PIDS=()       # sshd and sshfs, stopped after their mounts are gone
MONTAGENS=()  # in the order made; undone backwards
LOOPS=()

desmontar() {
  local m="$1"
  mountpoint -q "$m" || return 0
  fusermount -u "$m" 2>/dev/null || umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true
}

desfazer() {
  local i
  for ((i = ${#MONTAGENS[@]} - 1; i >= 0; i--)); do desmontar "${MONTAGENS[i]}"; done
  for i in "${PIDS[@]}"; do kill "$i" 2>/dev/null || true; done
  for i in "${PIDS[@]}"; do wait "$i" 2>/dev/null || true; done
  for i in "${LOOPS[@]}"; do losetup -d "$i" 2>/dev/null || true; done
  if grep -q " $TRAB/" /proc/self/mountinfo; then
    echo "still mounted below $TRAB; left in place" >&2
  elif ((MANTER)); then
    echo "work folder kept: $TRAB" >&2
  else
    rm -rf "$TRAB"
  fi
}
trap desfazer EXIT
trap 'exit 130' INT TERM

esperar_montagem() {
  local m="$1" i
  for ((i = 0; i < 100; i++)); do
    mountpoint -q "$m" && return 0
    sleep 0.1
  done
  echo "the mount at $m did not appear" >&2
  return 1
}

porta_livre() {
  local p
  while :; do
    p=$((20000 + RANDOM % 40000))
    [ -z "$(ss -ltnH "sport = :$p" 2>/dev/null)" ] && { echo "$p"; return; }
  done
}

# Each sets PONTO (the mount) and SERVIDOR (the same folder on the server's side,
# or empty).
montar_ext4() {
  if [ "$(findmnt -n -o FSTYPE -T "$TRAB")" = ext4 ]; then
    PONTO="$TRAB/ext4"
    SERVIDOR=""
    mkdir -p "$PONTO"
  else
    montar_imagem ext4 mkfs.ext4 -q
  fi
}

# montar_imagem <type> <mkfs command...>: a kernel file system on a loop device over
# a throw-away image in the work folder.
montar_imagem() {
  local tipo="$1" loop
  shift
  PONTO="$TRAB/$tipo"
  SERVIDOR=""
  mkdir -p "$PONTO"
  truncate -s 1G "$TRAB/$tipo.img"
  "$@" "$TRAB/$tipo.img" >/dev/null
  loop="$(losetup -f --show "$TRAB/$tipo.img")"
  LOOPS+=("$loop")
  mount -t "$tipo" "$loop" "$PONTO"
  MONTAGENS+=("$PONTO")
}

montar_xfs() { montar_imagem xfs mkfs.xfs -q; }

montar_btrfs() { montar_imagem btrfs mkfs.btrfs -q; }

montar_tmpfs() {
  PONTO="$TRAB/tmpfs"
  SERVIDOR=""
  mkdir -p "$PONTO"
  mount -t tmpfs -o size=1g,mode=700 tmpfs "$PONTO"
  MONTAGENS+=("$PONTO")
}

montar_sshfs() {
  local s="$TRAB/ssh" porta
  mkdir -p "$s" "$s/remoto" "$TRAB/sshfs" /run/sshd
  chmod 700 "$s"
  ssh-keygen -q -t ed25519 -N '' -f "$s/chave_do_servidor"
  ssh-keygen -q -t ed25519 -N '' -f "$s/chave"
  cp "$s/chave.pub" "$s/autorizadas"
  porta="$(porta_livre)"
  # StrictModes would refuse keys below /tmp, which all may write into.
  cat >"$s/sshd_config" <<EOF
ListenAddress 127.0.0.1
Port $porta
HostKey $s/chave_do_servidor
PidFile $s/sshd.pid
AuthorizedKeysFile $s/autorizadas
StrictModes no
PermitRootLogin prohibit-password
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
Subsystem sftp internal-sftp
EOF
  /usr/sbin/sshd -D -e -f "$s/sshd_config" >"$s/sshd.log" 2>&1 &
  PIDS+=($!)
  local i
  for ((i = 0; i < 50; i++)); do
    [ -n "$(ss -ltnH "sport = :$porta" 2>/dev/null)" ] && break
    sleep 0.1
  done
  # In the foreground under this script: its process is ours to stop, and nothing
  # is left running when the mount goes.
  sshfs -f -o "port=$porta,IdentityFile=$s/chave,BatchMode=yes,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null${OPCOES_SSHFS:+,$OPCOES_SSHFS}" \
    "root@127.0.0.1:$s/remoto" "$TRAB/sshfs" >"$s/sshfs.log" 2>&1 &
  PIDS+=($!)
  MONTAGENS+=("$TRAB/sshfs")
  esperar_montagem "$TRAB/sshfs" || { cat "$s/sshfs.log" "$s/sshd.log" >&2; return 1; }
  PONTO="$TRAB/sshfs"
  SERVIDOR="$s/remoto"
}

montar_exfat() {
  PONTO="$TRAB/exfat"
  SERVIDOR=""
  mkdir -p "$PONTO"
  truncate -s 1G "$TRAB/exfat.img"
  mkfs.exfat "$TRAB/exfat.img" >/dev/null
  # exfat-fuse mounts block devices only.
  local loop
  loop="$(losetup -f --show "$TRAB/exfat.img")"
  LOOPS+=("$loop")
  mount.exfat-fuse "$loop" "$PONTO" >/dev/null
  MONTAGENS+=("$PONTO")
  esperar_montagem "$PONTO"
}

montar_fusefat() {
  PONTO="$TRAB/fusefat"
  SERVIDOR=""
  mkdir -p "$PONTO"
  truncate -s 1G "$TRAB/vfat.img"
  mkfs.vfat -F 32 "$TRAB/vfat.img" >/dev/null
  # fusefat traces every operation on its output.
  fusefat -f -o rw+ "$TRAB/vfat.img" "$PONTO" >/dev/null 2>&1 &
  PIDS+=($!)
  MONTAGENS+=("$PONTO")
  esperar_montagem "$PONTO"
}

# rodar <system> <way> <client> <where it writes> <n>
rodar() {
  local sistema="$1" forma="$2" cliente="$3" escritor="$4" n="$5" nome pasta cadencia args=() saida rc
  nome="$forma-$cliente-$n"
  [ "$escritor" = servidor ] && nome="$forma-$cliente-servidor-$n"
  case "$sistema" in ext4 | xfs | btrfs | tmpfs) cadencia="$CADENCIA_LOCAL" ;; *) cadencia="$CADENCIA" ;; esac
  [ "$escritor" = servidor ] && cadencia="$CADENCIA_SERVIDOR"
  case "$cliente" in
    sem) cadencia=sem-cliente ;;
    substitui) args+=(--substitui) ;;
    arquiva) args+=(--arquiva) ;;
    controle) args+=(--controle) ;;
    copia-controle) args+=(--na-copia renomeia --controle) ;;
    copia-*) args+=(--na-copia "${cliente#copia-}") ;;
  esac
  if [ "$forma" = direto ]; then
    pasta="$PONTO/$nome"
    mkdir -p "$pasta"
  else
    pasta="$TRAB/local-$sistema/$nome"
    mkdir -p "$pasta" "$PONTO/$nome"
    ln -s "$PONTO/$nome/dados.json" "$pasta/dados.json"
  fi
  [ -n "$SERVIDOR" ] && args+=(--servidor "$SERVIDOR/$nome")
  [ "$escritor" = servidor ] && args+=(--cliente-no-servidor)
  echo "== $sistema, $forma, client $cliente writing on the $escritor side, run $n"
  set +e
  saida="$(timeout "$LIMITE" "$MEDIR" "$pasta" "$SALVAMENTOS" "$cadencia" --semente "$n" \
    --ate "$TEMPO_DE_SALVAR" --rotulo "$sistema" "${args[@]}" 2>&1)"
  rc=$?
  set -e
  echo "$saida"
  local quem="mount=$sistema$OPCOES_DA_MONTAGEM data-file=$forma client=$cliente writer=$escritor run=$n"
  if ((rc == 124)); then
    echo "RESULT $quem: NOT MEASURED, stopped after $LIMITE s" | tee -a "$RESULTADOS"
  elif grep -q '^RESULT ' <<<"$saida"; then
    local linha
    grep '^RESULT ' <<<"$saida" | while IFS= read -r linha; do
      echo "RESULT run=$n exit=$rc$OPCOES_DA_MONTAGEM ${linha#RESULT }"
    done >>"$RESULTADOS"
  else
    echo "RESULT $quem: NOT MEASURED, exit $rc" | tee -a "$RESULTADOS"
  fi
}

for sistema in $SISTEMAS; do
  echo "==== $sistema"
  # The options a mount was made with, where they change what is measured.
  OPCOES_DA_MONTAGEM=""
  [ "$sistema" = sshfs ] && OPCOES_DA_MONTAGEM=" sshfs-options=${OPCOES_SSHFS:-default}"
  if ! "montar_$sistema"; then
    echo "RESULT mount=$sistema$OPCOES_DA_MONTAGEM: NOT MEASURED, the mount could not be made" | tee -a "$RESULTADOS"
    continue
  fi
  echo "-- what $PONTO answers:"
  "$SONDAR" "$PONTO" | sed 's/^/   /'
  for forma in $FORMAS; do
    for cliente in $CLIENTES; do
      # Alone there is no client, and so nowhere it writes to tell runs apart.
      escritores="$ESCRITORES"
      [ "$cliente" = sem ] && escritores=montagem
      for escritor in $escritores; do
        if [ "$escritor" = servidor ] && [ -z "$SERVIDOR" ]; then
          echo "== $sistema has no server's side: no client writing there"
          continue
        fi
        for ((n = 1; n <= VEZES; n++)); do rodar "$sistema" "$forma" "$cliente" "$escritor" "$n"; done
      done
    done
  done
done

echo
echo "==== all runs"
cat "$RESULTADOS"

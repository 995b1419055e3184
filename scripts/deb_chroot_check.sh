#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the .deb packages on a clean Debian 12 (bookworm) and starts the program as the menu entry
# does. Needs root, debootstrap and network access to the Debian mirror; not part of `make test`.
#
#   sudo scripts/deb_chroot_check.sh [package.deb...]
#
# (make package's one .deb, or the source package's quiven and quiven-remote together)
#
# A minimal bookworm is made once with debootstrap in $CHROOT_DIR/bookworm-base and copied afresh into
# $CHROOT_DIR/bookworm-run for every check, so each run starts from a clean system. In the copy:
# `apt-get install ./quiven*.deb` (the dependencies come from Debian), every library of the programs and of
# Qt's X11 platform plugin must resolve, then Xvfb and xdotool are installed and the Exec line of the
# installed desktop entry runs as a normal user with QT_QPA_PLATFORM=xcb until the main window maps;
# SIGTERM must end it with exit code 0; quiven-remote (when installed) must answer on loopback; last the
# packages are removed and purged and must leave no file behind but the user's own settings.
# Without an argument the package is built with `make package`. Mounts are undone on every exit.
set -euo pipefail
cd "$(dirname "$0")/.."
CHROOT_DIR=${CHROOT_DIR:-/work/chroot}
MIRROR=${MIRROR:-http://deb.debian.org/debian}
base=$CHROOT_DIR/bookworm-base
root=$CHROOT_DIR/bookworm-run
title='"Quiven" Encoder'

[ "$(id -u)" -eq 0 ] || { echo "run as root" >&2; exit 2; }
say() { echo "== $*"; }
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }

debs=("$@")
if [ ${#debs[@]} -eq 0 ]; then
  make package >/dev/null
  debs=("$(ls -t build/quiven_*.deb | head -1)")
fi
packages=()
for deb in "${debs[@]}"; do
  [ -f "$deb" ] || { echo "no package: $deb" >&2; exit 2; }
  packages+=("$(dpkg-deb -f "$deb" Package)")
done
names=$(for deb in "${debs[@]}"; do basename "$deb"; done | tr '\n' ' ')

if [ ! -f "$base/etc/debian_version" ]; then
  command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap
  say "debootstrap bookworm into $base"
  debootstrap --variant=minbase bookworm "$base" "$MIRROR" >/dev/null
fi

mounted=()
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}" || umount -l "${mounted[i]}"; done
}
trap cleanup EXIT

say "fresh copy of the base system in $root"
rm -rf "$root"
cp -a "$base" "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# Packages fetched by earlier runs are kept beside the chroot, so that a rerun does not fetch them again.
cache=$CHROOT_DIR/apt-archives
mkdir -p "$cache"
find "$cache" -name '*.deb' -exec cp -t "$root/var/cache/apt/archives/" {} +
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mount -t sysfs -o ro sysfs "$root/sys" && mounted+=("$root/sys")
# A private pseudo-terminal instance for apt and dpkg; the host's terminals stay out of reach.
mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$root/dev/pts" && mounted+=("$root/dev/pts")
ln -sf pts/ptmx "$root/dev/ptmx"
chmod 1777 "$root/dev/shm"

say "apt-get install $names"
cp "${debs[@]}" "$root/tmp/"
in_root apt-get update -qq
in_root sh -c "cd /tmp && apt-get install -y -qq $(for n in $names; do echo ./$n; done | tr '\n' ' ')" \
  >"$root/tmp/install.log" 2>&1 || { cat "$root/tmp/install.log"; exit 1; }
for package in "${packages[@]}"; do
  echo "$package depends on: $(in_root dpkg-query -W -f '${Depends}' "$package")"
done

say "libraries of the program and of the X11 platform plugin"
plugin=$(in_root sh -c 'ls /usr/lib/*/qt6/plugins/platforms/libqxcb.so' 2>/dev/null || true)
[ -n "$plugin" ] || { echo "FAIL: no X11 platform plugin installed" >&2; exit 1; }
programs="/usr/bin/quiven /usr/libexec/quiven/quiven-window /usr/libexec/quiven/quiven-ctl"
[ -e "$root/usr/bin/quiven-remote" ] && programs="$programs /usr/bin/quiven-remote"
missing=$(in_root ldd $programs "$plugin" | grep 'not found' || true)
[ -z "$missing" ] || { echo "FAIL: missing libraries:"; echo "$missing"; exit 1; } >&2
echo "all resolve"

say "Xvfb, xdotool"
in_root apt-get install -y -qq --no-install-recommends xvfb xdotool xauth >/dev/null 2>&1
find "$root/var/cache/apt/archives" -name '*.deb' -exec cp -t "$cache/" {} +
in_root useradd -m station

entry=/usr/share/applications/quiven.desktop
exec_line=$(sed -n 's/^Exec=//p' "$root$entry" | head -1)
# Field codes (%f, %U...) stand for files handed over by the menu; a plain start has none.
command=$(echo "$exec_line" | sed 's/ *%[a-zA-Z]//g')
say "start as the menu entry does: $command"
# The chroot shares the host's network namespace, abstract X sockets included: take a display number no
# server uses there, and listen on the chroot's own socket file only.
display=77
while grep -q "/tmp/.X11-unix/X$display\$" /proc/net/unix || [ -e "/tmp/.X$display-lock" ]; do
  display=$((display + 1))
done
socket=$root/tmp/.X11-unix/X$display
chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp \
  -nolisten local >"$root/tmp/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 300); do [ -S "$socket" ] && break; sleep 0.1; done
[ -S "$socket" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
chroot --userspec=station:station "$root" /usr/bin/env -i HOME=/home/station USER=station \
  PATH=/usr/local/bin:/usr/bin:/bin DISPLAY=":$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=/tmp/station-run \
  sh -c "mkdir -m 700 -p /tmp/station-run && cd /home/station && exec $command" >"$root/tmp/program.log" 2>&1 &
program=$!
pids+=("$program")
window=""
for _ in $(seq 120); do
  window=$(in_root env DISPLAY=":$display" xdotool search --onlyvisible --name "$title" 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.5
done
if [ -z "$window" ]; then
  echo "FAIL: no window \"$title\" within 60 s" >&2
  cat "$root/tmp/program.log" >&2
  exit 1
fi
echo "main window $window: $(in_root env DISPLAY=":$display" xdotool getwindowgeometry "$window" | tr -s '\n ' ' ')"

say "SIGTERM ends the program"
kill -TERM "$program"
status=0
wait "$program" || status=$?
pids=("${pids[@]:0:1}")
[ "$status" -eq 0 ] || { echo "FAIL: exit code $status" >&2; cat "$root/tmp/program.log" >&2; exit 1; }
echo "exit code 0"
[ -s "$root/tmp/program.log" ] && { echo "program output:"; sed 's/^/  /' "$root/tmp/program.log"; }

if [ -e "$root/usr/bin/quiven-remote" ]; then
  say "quiven-remote answers on loopback"
  port=$((20000 + RANDOM % 20000))
  chroot --userspec=station:station "$root" /usr/bin/env -i HOME=/home/station PATH=/usr/bin:/bin \
    XDG_RUNTIME_DIR=/tmp/station-run quiven-remote --port "$port" >"$root/tmp/remote.log" 2>&1 &
  remote=$!
  pids+=("$remote")
  answer=""
  for _ in $(seq 50); do
    answer=$(python3 -c "import urllib.request,sys
try: print(urllib.request.urlopen('http://127.0.0.1:$port/', timeout=2).status)
except Exception as e: print(getattr(e, 'code', ''))" 2>/dev/null || true)
    [ -n "$answer" ] && break
    sleep 0.2
  done
  kill -TERM "$remote"
  wait "$remote" || true
  [ "$answer" = 200 ] || { echo "FAIL: quiven-remote did not serve its page ($answer)" >&2; cat "$root/tmp/remote.log" >&2; exit 1; }
  echo "page served (200), ended by SIGTERM"
fi

say "apt-get purge ${packages[*]}"
files=$(for package in "${packages[@]}"; do in_root dpkg -L "$package"; done | while read -r f; do [ -f "$root$f" ] && echo "$f"; done)
in_root apt-get purge -y -qq "${packages[@]}" >/dev/null
left=$(for f in $files; do [ -e "$root$f" ] && echo "$f"; done || true)
[ -z "$left" ] || { echo "FAIL: left behind: $left" >&2; exit 1; }
state=$(in_root dpkg-query -W -f '${db:Status-Abbrev} ${Package}\n' "${packages[@]}" 2>/dev/null | grep -v '^un ' || true)
[ -z "$state" ] || { echo "FAIL: still known to dpkg: $state" >&2; exit 1; }
echo "purged, no file of the packages left; what stays is the user's own:"
(cd "$root/home/station" && find . -type f -printf "  %m ~station/%P\n")
say "PASS: $names install, start from the menu entry and are purged on a clean Debian 12"

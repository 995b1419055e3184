#!/usr/bin/env bash
# Takes docs/main-window.png: the program under a private Xvfb, with a pseudo-terminal as COM3 so that
# the connection page finds a port, after the logo has gone; the picture is cropped to the window.
set -eu
build=$(cd "${1:-build}" && pwd)
out=${2:-docs/main-window.png}
work=$(mktemp -d)
helpers=()
app=
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
  kill "${helpers[@]}" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/home" "$work/ports" "$work/run"
chmod 700 "$work/run"
# A pseudo-terminal kept open for as long as the script runs.
python3 -c 'import os, pty, sys, time
master, slave = pty.openpty()
os.symlink(os.ttyname(slave), sys.argv[1])
time.sleep(600)' "$work/ports/COM3" &
helpers+=($!)

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
helpers+=($!)
read -r -u "$fd" number
export DISPLAY=:$number QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do [ -e "$work/ports/COM3" ] && break; sleep 0.1; done

QUIVEN_HOME=$work/home QUIVEN_PORT_DIR=$work/ports XDG_RUNTIME_DIR=$work/run "$build/quiven" &
app=$!
window=$(xdotool search --sync --onlyvisible --name '"Quiven" Encoder' | head -1)
# The logo stays ten seconds, then fades.
sleep 12
xdotool windowfocus --sync "$window"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
echo "$out: ${WIDTH}x${HEIGHT}"

#!/usr/bin/env bash
# Takes docs/main-window.png: the program under a private Xvfb, with a pseudo-terminal as COM3 so that
# the connection page finds a port, after the logo has gone; the picture is cropped to the window.
# With --rds it takes docs/rds-settings.png instead: connected to that port, the RDS settings page in front
# with the panel of selector entry ENTRY (--rds=ENTRY, a window position "x,y"; "Scrolling PS" by default).
set -eu
rds=
if [ "${1:-}" = --rds ] || [ "${1#--rds=}" != "${1:-}" ]; then
  rds=${1#--rds}
  rds=${rds#=}
  rds=${rds:-161,92}
  shift
fi
build=$(cd "${1:-build}" && pwd)
if [ -n "$rds" ]; then out=${2:-docs/rds-settings.png}; else out=${2:-docs/main-window.png}; fi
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

if [ -n "$rds" ]; then
  printf '[Select device]\r\nCOM Port=COM 3\r\nDevice=0\r\n[RDS Settings]\r\nPI=7C6F\r\nPTY=10\r\nScrolling PS=%s\r\nSPS change int=4\r\nRT=%s\r\n' \
    'Radio Quiven - the best music' 'Now on air: the morning show' >"$work/home/rds.ini"
fi
QUIVEN_HOME=$work/home QUIVEN_PORT_DIR=$work/ports XDG_RUNTIME_DIR=$work/run "$build/quiven" &
app=$!
window=$(xdotool search --sync --onlyvisible --name '"Quiven" Encoder' | head -1)
# The logo stays ten seconds, then fades.
sleep 12
xdotool windowfocus --sync "$window"
sleep 1
if [ -n "$rds" ]; then
  # Window positions: "Connect", the "RDS Settings" button, the selector entry.
  for spot in 135,121 50,133 "$rds"; do
    xdotool mousemove --sync --window "$window" "${spot%,*}" "${spot#*,}" click 1
    sleep 1
  done
  xdotool mousemove --window "$window" 0 0
  sleep 1
fi
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
echo "$out: ${WIDTH}x${HEIGHT}"

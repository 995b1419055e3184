#!/usr/bin/env bash
# Takes docs/main-window.png: the program under a private Xvfb, with a pseudo-terminal as COM3 so that
# the connection page finds a port, after the logo has gone; the picture is cropped to the window.
# With an option it takes another picture instead, connected to that port first:
#   --rds[=ENTRY]  docs/rds-settings.png: the RDS settings page in front with the panel of selector entry
#                  ENTRY (a window position "x,y"; "Scrolling PS" by default);
#   --dynamic      docs/dynamic-texts.png: the dynamic PS and RT page, both running from text files;
#   --info         docs/information.png: the information page with its tags;
#   --scheduler    docs/dps-scheduler.png: the DPS scheduler window with a day's entries.
set -eu
mode=main
spot=
case "${1:-}" in
  --rds | --rds=*)
    mode=rds
    spot=${1#--rds}
    spot=${spot#=}
    spot=${spot:-161,92}
    shift
    ;;
  --dynamic | --info | --scheduler)
    mode=${1#--}
    shift
    ;;
esac
build=$(cd "${1:-build}" && pwd)
case $mode in
  main) out=${2:-docs/main-window.png} ;;
  rds) out=${2:-docs/rds-settings.png} ;;
  dynamic) out=${2:-docs/dynamic-texts.png} ;;
  info) out=${2:-docs/information.png} ;;
  scheduler) out=${2:-docs/dps-scheduler.png} ;;
esac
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

home=$work/home
device='[Select device]\r\nCOM Port=COM 3\r\nDevice=0\r\n'
case $mode in
  rds)
    printf "$device"'[RDS Settings]\r\nPI=7C6F\r\nPTY=10\r\nScrolling PS=%s\r\nSPS change int=4\r\nRT=%s\r\n' \
      'Radio Quiven - the best music' 'Now on air: the morning show' >"$home/rds.ini"
    ;;
  dynamic | scheduler)
    printf "$device"'[Dynamic RT and PS]\r\nDynamic PS=%s\r\nDynamic RT=%s\r\nThermometer=%s\r\nScroll=%s\r\nFrom file=1\r\nSpos=15\r\n' \
      "$home/ps.txt" "$home/rt.txt" "$home/temp.txt" "$home/now-playing.txt" >"$home/rds.ini"
    printf '%%NPFile%%\r\n' >"$home/ps.txt"
    printf 'Now playing: %%NPFile%% - %%Time2%%, %%Temp%%\r\n' >"$home/rt.txt"
    printf '21 C\r\n' >"$home/temp.txt"
    printf 'The Quiven Band - Morning Light\r\n' >"$home/now-playing.txt"
    for day in monday tuesday wednesday thursday friday saturday sunday; do
      printf 'Program Service =350=;Time =80=;\r\nRADIO Q;10\r\nNEWS;5\r\n%%Time2%%;5\r\n%%Temp%%;5\r\n%%NPFile%%;20\r\n' \
        >"$home/DPS $day.dat"
    done
    ;;
esac
QUIVEN_HOME=$work/home QUIVEN_PORT_DIR=$work/ports XDG_RUNTIME_DIR=$work/run "$build/quiven" &
app=$!
window=$(xdotool search --sync --onlyvisible --name '"Quiven" Encoder' | head -1)
# The logo stays ten seconds, then fades.
sleep 12
xdotool windowfocus --sync "$window"
sleep 1
# click X,Y...: clicks at these window positions, a second apart
click() {
  for at in "$@"; do
    xdotool mousemove --sync --window "$window" "${at%,*}" "${at#*,}" click 1
    sleep 1
  done
}
# Window positions: "Connect", the page buttons "RDS Settings", "Dynamic PS and RT" and "Information",
# "Enable DPS" and "Enable DRT" and the "DPS Scheduler" button on the dynamic page.
case $mode in
  rds) click 135,121 50,133 "$spot" ;;
  dynamic) click 135,121 50,188 103,64 213,64 && sleep 2 ;;
  info) click 50,298 ;;
  scheduler) click 135,121 50,188 383,301 ;;
esac
xdotool mousemove --window "$window" 0 0
sleep 1
if [ "$mode" = scheduler ]; then
  # The scheduler is the program's other shown window.
  window=$(xdotool search --onlyvisible --pid "$app" | grep -vx "$window" | tail -1)
fi
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
echo "$out: ${WIDTH}x${HEIGHT}"

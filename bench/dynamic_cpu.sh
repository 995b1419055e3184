#!/usr/bin/env bash
# Processor time of the running program as a share of one core: once with dynamic PS and RT on from files
# (a scrolling now-playing title in the PS, the clock and the title in the RT), once idle (connected,
# nothing dynamic). Both run side by side, offscreen, each with a folder of its own and a pseudo-terminal
# as COM3 whose other end is drained. DURATION (seconds, 60 by default) is the measured span; it starts
# after SETTLE seconds (12 by default), once start-up and the first batched save of the settings (about two
# seconds after the start-up actions) are over, so that the span holds only the steady cycles.
# HIDDEN=1 runs both copies under a private Xvfb instead and unmaps their windows before measuring, as a
# window hidden to the tray is (needs Xvfb and xdotool).
# Processor time is the scheduler's own count in nanoseconds where the kernel keeps it
# (/proc/PID/schedstat), else user plus system time in clock ticks.
# Prints both shares and, in a closing line, their ratio and the medians.
set -eu
build=$(cd "${1:-build}" && pwd)
duration=${DURATION:-60}
settle=${SETTLE:-12}
hidden=${HIDDEN:-0}
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# prepare NAME SETTINGS: the program's folder, port folder and runtime folder under $work/NAME, with a
# drained pseudo-terminal as COM3
prepare() {
  local dir=$work/$1
  mkdir -p "$dir/home" "$dir/ports" "$dir/run"
  chmod 700 "$dir/run"
  printf '%b' "$2" >"$dir/home/rds.ini"
  python3 -c 'import os, pty, sys
master, slave = pty.openpty()
os.symlink(os.ttyname(slave), sys.argv[1])
while True:
    os.read(master, 4096)' "$dir/ports/COM3" &
  pids+=($!)
  for _ in $(seq 50); do [ -e "$dir/ports/COM3" ] && break; sleep 0.1; done
}
# launch NAME: starts the program for NAME; its process id goes to $launched
launch() {
  local dir=$work/$1
  QT_QPA_PLATFORM=$platform QUIVEN_HOME=$dir/home QUIVEN_PORT_DIR=$dir/ports XDG_RUNTIME_DIR=$dir/run \
    QUIVEN_SLOT_NAME="cpu-$1-$$" "$build/quiven" >/dev/null 2>&1 &
  launched=$!
  pids+=($launched)
}
source "$(dirname "$0")/../scripts/process_stats.sh"

platform=offscreen
if [ "$hidden" = 1 ]; then
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  read -r -u "$fd" number
  export DISPLAY=:$number
  platform=xcb
fi

connect='[Select device]\r\nCOM Port=COM 3\r\nDevice=0\r\n[Other settings]\r\nAuto connect=1\r\n'
prepare dynamic "${connect}Auto on dps=1\r\nAuto on drt=1\r\n[Dynamic RT and PS]\r\nDynamic PS=$work/dynamic/ps.txt\r\nDynamic RT=$work/dynamic/rt.txt\r\nScroll=$work/dynamic/np.txt\r\nThermometer=$work/dynamic/temp.txt\r\nFrom file=1\r\nScroll/Page select=Scroll mode\r\nSpos=5\r\n"
printf '%%NPFile%%<TA0>\r\n' >"$work/dynamic/ps.txt"
printf 'Now: %%NPFile%% at %%Time1%%, %%Temp%%\r\n' >"$work/dynamic/rt.txt"
printf 'The Quiven Band - A long song title that scrolls\r\n' >"$work/dynamic/np.txt"
printf '21C\r\n' >"$work/dynamic/temp.txt"
prepare idle "$connect"

launch dynamic
dynamic=$launched
launch idle
idle=$launched
sleep "$settle"
for pid in "$dynamic" "$idle"; do
  kill -0 "$pid" 2>/dev/null || { echo "the program ended early" >&2; exit 1; }
  if [ "$hidden" = 1 ]; then
    for window in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
      xdotool windowunmap "$window"
    done
  fi
done
[ "$hidden" = 1 ] && sleep 1

# The span is measured in windows of WINDOW seconds (10 by default). Beside the share over the whole span,
# the median window is printed: on a shared machine, another job's burst inflates the processor time of
# whatever runs beside it, and the median leaves such bursts out.
window=${WINDOW:-10}
windows=$(((duration + window - 1) / window))
dynamicWindows=()
idleWindows=()
start=$(date +%s.%N)
dynamic0=$(cputime "$dynamic")
idle0=$(cputime "$idle")
dynamicLast=$dynamic0
idleLast=$idle0
for _ in $(seq "$windows"); do
  sleep "$window"
  dynamicNow=$(cputime "$dynamic")
  idleNow=$(cputime "$idle")
  dynamicWindows+=($((dynamicNow - dynamicLast)))
  idleWindows+=($((idleNow - idleLast)))
  dynamicLast=$dynamicNow
  idleLast=$idleNow
done
end=$(date +%s.%N)

# share NANOSECONDS: percent of one core over the measured span
share() { awk -v t="$1" -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", 100 * t / 1e9 / (e - s) }'; }
# median NANOSECONDS...: percent of one core in the median window
median() {
  printf '%s\n' "$@" | sort -n | awk -v w="$window" '{ v[NR] = $1 }
    END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.3f", 100 * m / 1e9 / w }'
}
dynamicShare=$(share $((dynamicLast - dynamic0)))
idleShare=$(share $((idleLast - idle0)))
dynamicMedian=$(median "${dynamicWindows[@]}")
idleMedian=$(median "${idleWindows[@]}")
span=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.0f", e - s }')
[ "$hidden" = 1 ] && echo "windows hidden (unmapped) under Xvfb"
echo "dynamic PS and RT from files: $dynamicShare % of one core over $span s, $dynamicMedian % in the median ${window} s"
echo "idle, connected:              $idleShare % of one core over $span s, $idleMedian % in the median ${window} s"
ratio=$(awk -v d="$dynamicShare" -v i="$idleShare" 'BEGIN { if (i > 0) printf "%.1f", d / i; else print "n/a" }')
echo "dynamic / idle processor share: $dynamicShare % / $idleShare % of one core (ratio $ratio); medians $dynamicMedian % / $idleMedian %"

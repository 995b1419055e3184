#!/usr/bin/env bash
# Processor time of the running program as a share of one core: once with dynamic PS and RT on from files
# (a scrolling now-playing title in the PS, the clock and the title in the RT), once idle (connected,
# nothing dynamic). Both run side by side, offscreen, each with a folder of its own and a pseudo-terminal
# as COM3 whose other end is drained. DURATION (seconds, 60 by default) is the measured span; it starts
# after a few seconds of settling. Prints both shares and, in a closing line, their ratio.
set -eu
build=$(cd "${1:-build}" && pwd)
duration=${DURATION:-60}
settle=5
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
  QT_QPA_PLATFORM=offscreen QUIVEN_HOME=$dir/home QUIVEN_PORT_DIR=$dir/ports XDG_RUNTIME_DIR=$dir/run \
    QUIVEN_SLOT_NAME="cpu-$1-$$" "$build/quiven" >/dev/null 2>&1 &
  launched=$!
  pids+=($launched)
}
# ticks PID: user plus system processor time so far, in clock ticks
ticks() {
  # The command name (field 2) is in parentheses; the fields after it start with the state (field 3).
  local rest
  rest=$(sed 's/.*) //' "/proc/$1/stat")
  set -- $rest
  echo $((${12} + ${13}))
}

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
done

hz=$(getconf CLK_TCK)
start=$(date +%s.%N)
dynamic0=$(ticks "$dynamic")
idle0=$(ticks "$idle")
sleep "$duration"
dynamic1=$(ticks "$dynamic")
idle1=$(ticks "$idle")
end=$(date +%s.%N)

# share TICKS: percent of one core over the measured span
share() { awk -v t="$1" -v hz="$hz" -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", 100 * t / hz / (e - s) }'; }
dynamicShare=$(share $((dynamic1 - dynamic0)))
idleShare=$(share $((idle1 - idle0)))
echo "dynamic PS and RT from files: $dynamicShare % of one core over ${duration} s"
echo "idle, connected:              $idleShare % of one core over ${duration} s"
ratio=$(awk -v d="$dynamicShare" -v i="$idleShare" 'BEGIN { if (i > 0) printf "%.1f", d / i; else print "n/a" }')
echo "dynamic / idle processor share: $dynamicShare % / $idleShare % of one core (ratio $ratio)"

# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the benchmark scripts that compare two running copies of the program: one with dynamic PS
# and RT on from files (a scrolling now-playing title in the PS, the clock, the title and the temperature in
# the RT), one idle (connected, nothing dynamic). Each copy gets a folder of its own under a scratch folder
# and the fake encoder (station.py) as COM3.
#
# The sourcing script sets `build` (the build folder) and may set:
#   xvfb=1       run both copies under a private Xvfb (platform xcb) instead of offscreen
#   launcher=()  a command put before the program (for example a profiler)
# After start_pair, $dynamic and $idle hold the two process ids; the scratch folder $work and every process
# started here are removed on exit.
xvfb=${xvfb:-0}
launcher=(${launcher[@]+"${launcher[@]}"})
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "${BASH_SOURCE[0]}")/station.sh"

# prepare NAME SETTINGS: the program's folder, port folder and runtime folder under $work/NAME, with the
# fake encoder as COM3
prepare() {
  local dir=$work/$1
  program_folder "$dir"
  printf '%b' "$2" >"$dir/home/rds.ini"
  start_encoder "$dir"
  pids+=("$encoder")
}
# launch NAME: starts the program for NAME; its process id goes to $launched
launch() {
  program_env "$work/$1" "cpu-$1-$$"
  env QT_QPA_PLATFORM="$platform" "${programEnv[@]}" "${launcher[@]}" "$build/quiven" >/dev/null 2>&1 &
  launched=$!
  pids+=($launched)
}
# start_pair: prepares both folders and the dynamic texts' files and starts both copies
start_pair() {
  platform=offscreen
  if [ "$xvfb" = 1 ]; then
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
    read -r -u "$fd" number
    export DISPLAY=:$number
    platform=xcb
  fi

  local connect='[Select device]\r\nCOM Port=COM 3\r\nDevice=0\r\n[Other settings]\r\nAuto connect=1\r\n'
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
}
# check_running: fails when either copy has ended
check_running() {
  for pid in "$dynamic" "$idle"; do
    kill -0 "$pid" 2>/dev/null || { echo "the program ended early" >&2; exit 1; }
  done
}

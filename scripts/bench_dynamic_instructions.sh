#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Instructions the running program executes per second, counted by valgrind's callgrind: the same two
# copies as bench_dynamic_cpu.sh (dynamic PS and RT on from files, and idle), both offscreen. Unlike processor
# time, which swings with the load of the machine, the count repeats from run to run, so it is the figure to
# judge a change by. Needs valgrind (optional: the script says so and stops when it is missing).
# SETTLE seconds (45 by default; start-up under callgrind is slow) pass before the counters are zeroed;
# DURATION seconds (30 by default) are then counted. KEEP=folder keeps both callgrind files there, for
# `callgrind_annotate --inclusive=yes FILE`.
# Prints the instructions per second of each copy and, in a closing line, their ratio.
set -eu
build=$(cd "${1:-build}" && pwd)
duration=${DURATION:-30}
settle=${SETTLE:-45}
keep=${KEEP:-}
if ! command -v valgrind >/dev/null || ! command -v callgrind_control >/dev/null; then
  echo "valgrind is missing (apt-get install valgrind): instruction counts skipped"
  exit 0
fi
source "$(dirname "$0")/dynamic_pair.sh"

launcher=(valgrind --tool=callgrind --callgrind-out-file="$work/%q{QUIVEN_SLOT_NAME}.out")
start_pair
sleep "$settle"
check_running

# control COMMAND: sends a callgrind command (-z zero, -d dump) to both copies
control() {
  for pid in "$dynamic" "$idle"; do
    callgrind_control "$1" "$pid" >/dev/null 2>&1 || { echo "callgrind_control $1 $pid failed" >&2; exit 1; }
  done
}
# dumped NAME: the file of the last part dumped by the copy NAME
dumped() {
  local file
  for file in "$work/cpu-$1-"*.out.*; do :; done
  echo "$file"
}
# counted NAME: the instructions of that part
counted() { awk '/^(summary|totals):/ { print $2; exit }' "$(dumped "$1")"; }
control -z
start=$(date +%s.%N)
sleep "$duration"
control -d
end=$(date +%s.%N)
check_running
dynamicCount=$(counted dynamic)
idleCount=$(counted idle)
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  cp "$(dumped dynamic)" "$keep/dynamic.callgrind"
  cp "$(dumped idle)" "$keep/idle.callgrind"
fi

# rate COUNT: instructions per second over the counted span
rate() { awk -v n="$1" -v s="$start" -v e="$end" 'BEGIN { printf "%.0f", n / (e - s) }'; }
dynamicRate=$(rate "$dynamicCount")
idleRate=$(rate "$idleCount")
span=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.0f", e - s }')
echo "dynamic PS and RT from files: $dynamicRate instructions a second ($dynamicCount over $span s)"
echo "idle, connected:              $idleRate instructions a second ($idleCount over $span s)"
ratio=$(awk -v d="$dynamicRate" -v i="$idleRate" 'BEGIN { if (i > 0) printf "%.1f", d / i; else print "n/a" }')
echo "dynamic / idle instructions a second: $dynamicRate / $idleRate (ratio $ratio)"

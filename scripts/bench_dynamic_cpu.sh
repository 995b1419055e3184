#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Processor time of the running program as a share of one core: once with dynamic PS and RT on from files
# (a scrolling now-playing title in the PS, the clock and the title in the RT), once idle (connected,
# nothing dynamic). Both run side by side, offscreen, each with a folder of its own and a pseudo-terminal
# as COM3 whose other end is drained. DURATION (seconds, 60 by default) is the measured span; it starts
# after SETTLE seconds (12 by default), once start-up and the first batched save of the settings (about two
# seconds after the start-up actions) are over, so that the span holds only the steady cycles.
# XVFB=1 runs both copies under a private Xvfb instead, their windows shown (painted and sent to an X
# server, whose own time is not counted); HIDDEN=1 does so and unmaps their windows before measuring, as a
# window hidden to the tray is (both need Xvfb, HIDDEN also xdotool).
# Processor time is the scheduler's own count in nanoseconds where the kernel keeps it
# (/proc/PID/schedstat), else user plus system time in clock ticks.
# Prints both shares and, in a closing line, their ratio and the medians.
set -eu
build=$(cd "${1:-build}" && pwd)
duration=${DURATION:-60}
settle=${SETTLE:-12}
hidden=${HIDDEN:-0}
xvfb=${XVFB:-$hidden}
source "$(dirname "$0")/dynamic_pair.sh"
source "$(dirname "$0")/process_stats.sh"

start_pair
sleep "$settle"
check_running
if [ "$hidden" = 1 ]; then
  for pid in "$dynamic" "$idle"; do
    for window in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
      xdotool windowunmap "$window"
    done
  done
  sleep 1
fi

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
if [ "$hidden" = 1 ]; then
  echo "windows hidden (unmapped) under Xvfb"
elif [ "$xvfb" = 1 ]; then
  echo "windows shown under Xvfb"
fi
echo "dynamic PS and RT from files: $dynamicShare % of one core over $span s, $dynamicMedian % in the median ${window} s"
echo "idle, connected:              $idleShare % of one core over $span s, $idleMedian % in the median ${window} s"
ratio=$(awk -v d="$dynamicShare" -v i="$idleShare" 'BEGIN { if (i > 0) printf "%.1f", d / i; else print "n/a" }')
echo "dynamic / idle processor share: $dynamicShare % / $idleShare % of one core (ratio $ratio); medians $dynamicMedian % / $idleMedian %"

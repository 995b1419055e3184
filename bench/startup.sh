#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time to the first shown window and resident memory after start, for the program and for a
# reference Qt Widgets window (bench/reference_window.cpp, built here), under a private Xvfb; prints both
# medians and their ratios. Usage: bench/startup.sh [BUILD_FOLDER]; RUNS=n starts of each (15).
set -eu
build=$(cd "${1:-build}" && pwd)
runs=${RUNS:-15}
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

g++ -O2 -fPIC "$(dirname "$0")/reference_window.cpp" -o "$work/reference" $(pkg-config --cflags --libs Qt6Widgets)

# A display of its own, picked at random among many (several copies of this script, and the tests' own
# servers, may run at once); a number that is taken makes Xvfb end at once, and the next one is tried. No
# reset: a server that resets when its last client leaves refuses the next start for a moment.
xvfb=
for _ in $(seq 20); do
  number=$((200 + RANDOM % 700))
  [ -e "/tmp/.X$number-lock" ] && continue
  Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do
    DISPLAY=:$number xdpyinfo >/dev/null 2>&1 && break
    kill -0 $xvfb 2>/dev/null || break
    sleep 0.1
  done
  kill -0 $xvfb 2>/dev/null && DISPLAY=:$number xdpyinfo >/dev/null 2>&1 && break
  kill $xvfb 2>/dev/null || true
  xvfb=
done
[ -n "$xvfb" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$number QT_QPA_PLATFORM=xcb

# attempt TITLE COMMAND...: prints "milliseconds kilobytes" for one start; fails when the command ends
# before its window shows
attempt() {
  local title=$1
  shift
  local home
  home=$(mktemp -d -p "$work")
  local start end pid rss
  start=$(date +%s%N)
  QUIVEN_HOME=$home QUIVEN_PORT_DIR=$home QUIVEN_SLOT_NAME="bench-$RANDOM" "$@" >/dev/null 2>"$home.err" &
  pid=$!
  # xdotool's own --sync looks only twice a second: ask every 10 ms instead
  until xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do
    if ! kill -0 $pid 2>/dev/null; then
      wait $pid 2>/dev/null || true
      echo "$title ended before it showed a window:" >&2
      cat "$home.err" >&2
      return 1
    fi
    sleep 0.01
  done
  end=$(date +%s%N)
  sleep 1
  rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
  kill -TERM $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  echo "$(((end - start) / 1000000)) $rss"
}

# measure TITLE COMMAND...: one start; a start that fails (on a loaded machine the X server now and then
# refuses a connection) is tried again, up to three times
measure() {
  for _ in 1 2 3; do
    attempt "$@" && return 0
    kill -0 $xvfb 2>/dev/null || { echo "Xvfb has ended" >&2; exit 1; }
  done
  exit 1
}

# median of the first or second column of the lines on stdin
median() { sort -n -k"$1","$1" | awk -v c="$1" '{v[NR]=$c} END {print v[int((NR+1)/2)]}'; }

# The two take turns, so that a change in the machine's load falls on both alike.
for _ in $(seq "$runs"); do
  measure '"Quiven" Encoder' "$build/quiven" >>"$work/program"
  measure 'Reference window' "$work/reference" >>"$work/reference.txt"
done

pt=$(median 1 <"$work/program"); pm=$(median 2 <"$work/program")
et=$(median 1 <"$work/reference.txt"); em=$(median 2 <"$work/reference.txt")
echo "start-up to first shown window: program ${pt} ms, reference window ${et} ms, ratio $(awk -v a="$pt" -v b="$et" 'BEGIN {printf "%.2f", a / b}')"
echo "resident memory after start:    program ${pm} kB, reference window ${em} kB, ratio $(awk -v a="$pm" -v b="$em" 'BEGIN {printf "%.2f", a / b}')"

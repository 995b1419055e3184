#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: [DURATION=3600] [WARMUP=120] [SAMPLE=300] scripts/fault_long_run.sh [build]
# Runs the program for DURATION seconds with dynamic PS and RT at their fastest, as two copies side by
# side, each offscreen with a folder of its own and a drained pseudo-terminal as COM3:
#   files:     PS and RT from text files that are rewritten every second, the PS being the now-playing
#              title scrolling at its fastest step (a new title every 30 s), the RT carrying the title,
#              the temperature (a new one every second) and the clock;
#   scheduler: PS and RT from the weekly schedulers, every entry shown for 1 second (the now-playing
#              title, which is rewritten every second, and the clock among them).
# Prints resident memory after WARMUP seconds and at the end, a line every SAMPLE seconds meanwhile, and,
# in a closing line, both copies' memory growth and processor time per hour (measured after the warm-up).
set -u
build=$(cd "${1:-build}" && pwd)
duration=${DURATION:-3600}
warmup=${WARMUP:-120}
sample=${SAMPLE:-300}
source "$(dirname "$0")/fault_common.sh"

for name in files scheduler; do
  prepare "$name"
  adapter "$name"
done
configure files 1
configure scheduler 0

# rewrite N: the text files of both copies, in second N; the temperature changes every second, the
# now-playing title every 30 (so that it scrolls through in between)
rewrite() {
  local name
  for name in files scheduler; do
    printf '%%NPFile%%<TA0>\r\n' >"$work/$name/ps.txt"
    printf '%%Temp%% at %%Time1%%: %%NPFile%%\r\n' >"$work/$name/rt.txt"
    printf 'The Quiven Band - A long song title that scrolls, part %d\r\n' $(($1 / 30)) >"$work/$name/np.txt"
    printf '%dC\r\n' $(($1 % 40)) >"$work/$name/temp.txt"
  done
}
rewrite 0
launch files
files=$launched
launch scheduler
scheduler=$launched
launched=
helpers+=("$files" "$scheduler")

alive() { kill -0 "$files" 2>/dev/null && kill -0 "$scheduler" 2>/dev/null; }
start=$(date +%s)
n=0
warm=
nextSample=$((start + warmup + sample))
while :; do
  now=$(date +%s)
  [ $((now - start)) -ge "$duration" ] && break
  alive || break
  n=$((n + 1))
  rewrite "$n"
  if [ -z "$warm" ] && [ $((now - start)) -ge "$warmup" ]; then
    warm=$now
    filesCpu0=$(cputime "$files"); schedulerCpu0=$(cputime "$scheduler")
    filesRss0=$(rss "$files"); schedulerRss0=$(rss "$scheduler")
    echo "after the warm-up (${warmup} s): files ${filesRss0} KiB, scheduler ${schedulerRss0} KiB resident"
  fi
  if [ -n "$warm" ] && [ "$now" -ge "$nextSample" ]; then
    nextSample=$((nextSample + sample))
    echo "$((now - start)) s: files $(rss "$files") KiB, scheduler $(rss "$scheduler") KiB resident;" \
      "bytes sent: files $(adapter_bytes files), scheduler $(adapter_bytes scheduler)"
  fi
  sleep 1
done
if ! alive; then
  echo "a copy of the program ended early (files $(kill -0 "$files" 2>/dev/null && echo running || echo gone)," \
    "scheduler $(kill -0 "$scheduler" 2>/dev/null && echo running || echo gone))"
  echo "long run: FAILED after $(($(date +%s) - start)) s"
  exit 1
fi
if [ -z "$warm" ]; then
  echo "long run: DURATION ($duration s) must be longer than WARMUP ($warmup s)"
  exit 1
fi
end=$(date +%s)
filesCpu1=$(cputime "$files"); schedulerCpu1=$(cputime "$scheduler")
filesRss1=$(rss "$files"); schedulerRss1=$(rss "$scheduler")
# The link is alive at the end: bytes keep arriving.
bytesBefore="$(adapter_bytes files) $(adapter_bytes scheduler)"
sleep 3
bytesAfter="$(adapter_bytes files) $(adapter_bytes scheduler)"
echo "at the end (${duration} s): files ${filesRss1} KiB, scheduler ${schedulerRss1} KiB resident;" \
  "bytes sent: $bytesAfter (3 s before: $bytesBefore)"
perHour() { awk -v t="$1" -v s="$((end - warm))" 'BEGIN { printf "%.1f", t / 1e9 * 3600 / s }'; }
echo "long run ${duration} s: resident after warm-up -> end: files ${filesRss0} -> ${filesRss1} KiB" \
  "($((filesRss1 - filesRss0)) KiB), scheduler ${schedulerRss0} -> ${schedulerRss1} KiB" \
  "($((schedulerRss1 - schedulerRss0)) KiB); processor time per hour: files" \
  "$(perHour $((filesCpu1 - filesCpu0))) s, scheduler $(perHour $((schedulerCpu1 - schedulerCpu0))) s"

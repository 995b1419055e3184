#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Memory and processor time of the running program fed a flood of value tags: dynamic PS and RT on from
# files, the RT file holding TAGS (1024) "%NPFile%" tags and the now-playing file a title of TITLE bytes
# (65536). Each RT cycle puts the title into the text; the expanded text is cut at 64 KiB as it is built,
# so memory and time stay flat. DURATION (seconds, 30) is measured after SETTLE (8) seconds of start-up.
# Prints the resident memory after the start-up and its highest value during the span, the processor
# time as a share of one core, the longest event-loop stall (QUIVEN_STALL_LOG) and whether it still runs.
set -eu
build=$(cd "${1:-build}" && pwd)
duration=${DURATION:-30}
settle=${SETTLE:-8}
tags=${TAGS:-1024}
title=${TITLE:-65536}
source "$(dirname "$0")/fault_common.sh"

prepare flood
adapter flood
configure flood 1
dir=$work/flood
printf 'RADIO' >"$dir/ps.txt"
python3 - "$dir" "$tags" "$title" <<'PY'
import sys
folder, tags, title = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
open(folder + "/rt.txt", "w").write("%NPFile%" * tags)
open(folder + "/np.txt", "w").write(("Title " * (title // 6 + 1))[:title])
PY
launch flood QUIVEN_STALL_LOG="$dir/stalls.log"
pid=$launched
for _ in $(seq 200); do running flood && break; sleep 0.1; done
sleep "$settle"
kill -0 "$pid" 2>/dev/null || { echo "the program ended during start-up"; cat "$dir/output.log"; exit 1; }
rssStart=$(rss "$pid")
rssHigh=$rssStart
cpu0=$(cputime "$pid")
start=$(date +%s.%N)
for _ in $(seq "$((duration * 4))"); do
  sleep 0.25
  kill -0 "$pid" 2>/dev/null || break
  now=$(rss "$pid")
  [ "$now" -gt "$rssHigh" ] && rssHigh=$now
done
end=$(date +%s.%N)
if kill -0 "$pid" 2>/dev/null; then
  cpu1=$(cputime "$pid")
  state=running
else
  cpu1=$cpu0
  state="ended ($(tail -n 3 "$dir/output.log" | tr '\n' ' '))"
fi
share=$(awk -v t="$((cpu1 - cpu0))" -v s="$start" -v e="$end" 'BEGIN { printf "%.1f", 100 * t / 1e9 / (e - s) }')
longest=$(awk 'BEGIN { m = 0 } { if ($2 > m) m = $2 } END { print m }' "$dir/stalls.log" 2>/dev/null || echo 0)
echo "tag flood ($tags tags, title of $title bytes): RSS $((rssStart / 1024)) MB after start-up, highest" \
  "$((rssHigh / 1024)) MB; $share % of one core over ${duration} s; longest stall $longest ms; $state"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: [COUNT=100] [PULL_MIN=2] [PULL_MAX=4] [RECOVER=10] scripts/fault_pull_device.sh [build]
# Pulls the encoder's adapter out and plugs it back in COUNT times while dynamic PS and RT run, with two
# copies of the program side by side, each offscreen with a folder of its own and a pseudo-terminal as COM3:
#   files:     PS and RT from text files; the texts change only while the adapter is out (PS "PULL<n>"),
#              so what arrives after it is back is the program catching up by itself;
#   scheduler: PS and RT from the weekly schedulers, every entry shown for 1 second.
# A pull removes the port's link and closes the pseudo-terminal (the program's open port fails); after
# PULL_MIN to PULL_MAX seconds a new pseudo-terminal appears under the same link. The link counts as back
# when, within RECOVER seconds, the files copy's encoder gets the PS "PULL<n>" and the scheduler copy's
# gets any bytes. Both copies log their event-loop stalls (QUIVEN_STALL_LOG). Prints, in a closing line,
# the pulls, the crashes (a copy gone; it is started again), the stalls over 100 ms (and how many of them
# the program's own, not the machine's) with the longest one, and the times the link did not come back.
set -u
build=$(cd "${1:-build}" && pwd)
count=${COUNT:-100}
pullMin=${PULL_MIN:-2}
pullMax=${PULL_MAX:-4}
recover=${RECOVER:-10}
source "$(dirname "$0")/fault_common.sh"

names=(files scheduler)
declare -A pid adapterPid
texts() { # N: the files copy's texts for pull N
  printf 'PULL%d\r\n' "$1" >"$work/files/ps.txt"
  printf 'Radio text after pull %d\r\n' "$1" >"$work/files/rt.txt"
}
start() { # NAME
  launch "$1" QUIVEN_STALL_LOG="$work/$1/stalls.log"
  pid[$1]=$launched
  launched=
  helpers+=("${pid[$1]}")
}
for name in "${names[@]}"; do
  prepare "$name"
  adapter "$name"
  adapterPid[$name]=$adapter
  printf 'Now playing\r\n' >"$work/$name/np.txt"
  printf '20C\r\n' >"$work/$name/temp.txt"
done
configure files 1
configure scheduler 0
texts 0
for name in "${names[@]}"; do start "$name"; done
# The control: a plain process that sleeps 20 ms at a time and logs its lateness the same way, so that
# stalls that come from a busy machine rather than from the program show in both.
python3 -c 'import sys, time
log = open(sys.argv[1], "a", buffering=1)
longest, last = -1, time.monotonic()
while True:
    time.sleep(0.02)
    now = time.monotonic()
    late = int((now - last - 0.02) * 1000)
    last = now
    if late > longest or late > 100:
        longest = max(longest, late)
        log.write("%d %d\n" % (time.time() * 1000, late))' "$work/sleeper.log" &
helpers+=($!)
# The machine's steal: time the hypervisor gave each virtual processor to someone else, read every 10 ms
# and logged on change as "<ms since the epoch> <stolen ms of cpu0> <of cpu1> ..." (all 0 on real iron).
python3 -c 'import os, sys, time
log = open(sys.argv[1], "a", buffering=1)
tick = 1000 / os.sysconf("SC_CLK_TCK")
last = None
while True:
    with open("/proc/stat") as stat:
        steal = [int(int(line.split()[8]) * tick) for line in stat if line[:3] == "cpu" and line[3] != " "]
    if steal != last:
        log.write("%d %s\n" % (time.time() * 1000, " ".join(map(str, steal))))
        last = steal
    time.sleep(0.01)' "$work/steal.log" &
helpers+=($!)

received() { stat -c %s "$work/$1/received" 2>/dev/null || echo 0; }
# back NAME OFFSET N: the copy's encoder got what shows the link is back, after OFFSET bytes
back() {
  if [ "$1" = files ]; then
    tail -c +$(($2 + 1)) "$work/files/received" 2>/dev/null | grep -qaF "PULL$3 "
  else
    [ "$(received "$1")" -gt "$2" ]
  fi
}
# Settled: both copies connected and sending.
for _ in $(seq 300); do
  [ "$(received files)" -gt 0 ] && [ "$(received scheduler)" -gt 0 ] && break
  sleep 0.1
done
if [ "$(received files)" -eq 0 ] || [ "$(received scheduler)" -eq 0 ]; then
  echo "the copies did not start sending; see $work/*/output.log" >&2
  trap - EXIT
  exit 1
fi

firstPull=$(date +%s%3N)
crashes=0
notBack=0
for n in $(seq "$count"); do
  echo "$(date +%s%3N) pull $n" >>"$work/events"
  for name in "${names[@]}"; do kill -USR1 "${adapterPid[$name]}"; done
  texts "$n"
  sleep "$(awk -v a="$pullMin" -v b="$pullMax" -v s="$RANDOM" 'BEGIN { srand(s); printf "%.2f", a + rand() * (b - a) }')"
  declare -A offset=()
  for name in "${names[@]}"; do offset[$name]=$(received "$name"); done
  echo "$(date +%s%3N) plug $n" >>"$work/events"
  for name in "${names[@]}"; do kill -USR2 "${adapterPid[$name]}"; done
  declare -A ok=()
  deadline=$(($(date +%s%3N) + recover * 1000))
  while [ "$(date +%s%3N)" -lt "$deadline" ] && [ "${#ok[@]}" -lt "${#names[@]}" ]; do
    for name in "${names[@]}"; do
      [ -z "${ok[$name]:-}" ] && back "$name" "${offset[$name]}" "$n" && ok[$name]=1
    done
    sleep 0.1
  done
  for name in "${names[@]}"; do
    if ! kill -0 "${pid[$name]}" 2>/dev/null; then
      crashes=$((crashes + 1))
      echo "pull $n: the $name copy is gone; starting it again"
      wait "${pid[$name]}" 2>/dev/null
      start "$name"
      sleep 3
    elif [ -z "${ok[$name]:-}" ]; then
      notBack=$((notBack + 1))
      echo "pull $n: the $name copy's link did not come back within $recover s"
    fi
  done
  [ $((n % 10)) -eq 0 ] && echo "$n pulls: $crashes crashes, $notBack not back"
  sleep 1
done

# Stalls over 100 ms since the first pull, each with the pull or plug before it, and the longest lateness
# logged since then; the same for the sleeper. A stall counts as the program's own unless the machine
# shows it was not the program: its window's thread spent all but 100 ms of it waiting for a processor
# (the program's log gives the thread's times for each stall), or another watched process (the other
# copy, the sleeper) was held over 100 ms at the same moment, as when the virtual machine itself pauses.
# stalls LOG...: the stalls over 100 ms in the logs since the first pull
stalls() { cat "$@" 2>/dev/null | awk -v t="$firstPull" '$1 >= t && $2 > 100' | sort -n; }
longest() { cat "$@" 2>/dev/null | awk -v t="$firstPull" '$1 >= t && $2 > m { m = $2 } END { print m + 0 }'; }
# tagged: every stall as "<source> <at> <lateness> <running> <waiting> <in the program's code>"
tagged() {
  for name in "${names[@]}" sleeper; do
    log=$work/$name/stalls.log
    [ "$name" = sleeper ] && log=$work/sleeper.log
    stalls "$log" | sed "s/^/$name /"
  done
}
# judged: each program stall with its verdict, "own" or the reason it is the machine's
judged() {
  tagged | awk -v stealLog="$work/steal.log" '
    # stolen(FROM, TO): the most any one processor had stolen between the two times
    function stolen(from, to,    i, c, most, a, b) {
      most = 0
      for (c = 2; c <= cpus; c++) {
        a = b = -1
        for (i = 1; i <= samples; i++) {
          if (st[i, 1] <= from) a = st[i, c]
          if (st[i, 1] <= to) b = st[i, c]
        }
        if (a >= 0 && b - a > most) most = b - a
      }
      return most
    }
    BEGIN {
      while ((getline line < stealLog) > 0) {
        cpus = split(line, f, " ")
        samples++
        for (c = 1; c <= cpus; c++) st[samples, c] = f[c]
      }
    }
    { src[NR] = $1; at[NR] = $2; late[NR] = $3; run[NR] = $4; wait[NR] = $5; user[NR] = $6 }
    END {
      for (i = 1; i <= NR; i++) {
        if (src[i] == "sleeper") continue
        verdict = "own"
        if (wait[i] != "" && wait[i] >= 0 && late[i] - wait[i] <= 100) verdict = "waiting-for-a-processor"
        if (verdict == "own" && late[i] - stolen(at[i] - late[i] - 20, at[i]) <= 100) verdict = "stolen"
        for (j = 1; j <= NR && verdict == "own"; j++)
          if (src[j] != src[i] && at[j] - late[j] - 20 <= at[i] && at[i] - late[i] - 20 <= at[j])
            verdict = "shared-with-" src[j]
        print src[i], at[i], late[i], run[i], wait[i], user[i], verdict
      }
    }'
}
# The verdicts are worked out once (each looks through the whole steal log).
verdicts=$(judged)
[ -n "$verdicts" ] && while read -r name at late running waiting user verdict; do
  last=$(awk -v t="$at" '$1 <= t { e = $2 " " $3 " (" t - $1 " ms before)" } END { print e }' "$work/events")
  echo "stall of $late ms in the $name copy (running $running ms, $user ms of it in user mode," \
    "waiting for a processor $waiting ms, $verdict); the event before it: $last"
done <<<"$verdicts"
programStalls=$(awk 'NF' <<<"$verdicts" | wc -l)
ownStalls=$(awk '$7 == "own"' <<<"$verdicts" | wc -l)
# Of those, the ones in which the thread did not run in user mode (the program and its libraries) for a
# clock tick (10 ms): the time went to the kernel or to a pause the steal does not show, not to anything
# the program computed on its thread.
idleOwn=$(awk '$7 == "own" && $6 >= 0 && $6 < 10' <<<"$verdicts" | wc -l)
sleeperStalls=$(stalls "$work/sleeper.log" | wc -l)
echo "longest lateness logged during the pulls: program $(longest "$work"/*/stalls.log) ms, sleeper" \
  "$(longest "$work/sleeper.log") ms (0: no new longest after the first pull)"
echo "pulled device: $count pulls x ${#names[@]} copies, $crashes crashes, $programStalls stalls over 100 ms" \
  "($ownStalls of the program's own, $idleOwn of them without a tick in user mode; the others the" \
  "machine's; a plain sleeper beside them:" \
  "$sleeperStalls), $notBack times the link did not come back within $recover s"

# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the benchmark and fault scripts: what a running process has used so far.

# cputime PID: processor time so far, in nanoseconds (the scheduler's own count where the kernel keeps it,
# /proc/PID/schedstat; else user plus system time in clock ticks)
cputime() {
  local ns
  ns=$(cut -d' ' -f1 "/proc/$1/schedstat" 2>/dev/null || echo 0)
  if [ "${ns:-0}" -gt 0 ]; then
    echo "$ns"
    return
  fi
  # The command name (field 2) is in parentheses; the fields after it start with the state (field 3).
  local rest
  rest=$(sed 's/.*) //' "/proc/$1/stat")
  # shellcheck disable=SC2086 # the fields are split on purpose
  set -- $rest
  echo $(((${12} + ${13}) * 1000000000 / $(getconf CLK_TCK)))
}
# rss PID: resident memory in KiB
rss() {
  awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"
}

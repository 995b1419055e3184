#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: tests/install/fault_scripts_smoke.sh BUILD
# Starts each fault script the README documents for a few seconds (a short COUNT or DURATION) and checks
# that it ran the program to its closing line, so that a change of the programs' layout (the launcher and
# the programs it hands over to) cannot break them silently. The figures themselves are for the long runs.
set -u
build=$(cd "$1" && pwd)
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
failed=0
# check NAME PATTERN OUTPUT: the closing line of NAME must match PATTERN
check() {
  if grep -Eq "$2" <<<"$3"; then
    echo "ok: $1"
  else
    echo "FAILED: $1: no line matching '$2' in:"
    tail -n 15 <<<"$3"
    failed=1
  fi
}
out=$(COUNT=1 bash "$scripts/fault_pull_device.sh" "$build" 2>&1)
check fault_pull_device.sh '^pulled device: 1 pulls x 2 copies, 0 crashes' "$out"
out=$(DURATION=4 WARMUP=2 SAMPLE=4 bash "$scripts/fault_long_run.sh" "$build" 2>&1)
check fault_long_run.sh '^long run 4 s: resident after warm-up' "$out"
out=$(DURATION=2 SETTLE=6 TAGS=64 TITLE=1024 bash "$scripts/tag_flood.sh" "$build" 2>&1)
check tag_flood.sh '^tag flood .*; running$' "$out"
out=$(COUNT=2 SEED=1 bash "$scripts/fault_kill_save.sh" "$build" 2>&1)
check fault_kill_save.sh ', 0 bad files' "$out"
exit $failed

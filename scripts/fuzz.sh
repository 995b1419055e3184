#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang and libFuzzer (with AddressSanitizer and UndefinedBehaviorSanitizer)
# into BUILD (default build-fuzz) and runs each for FUZZ_SECONDS (default 60), starting from its committed
# corpus (tests/fuzz/corpus/<name>). New inputs collect in BUILD/corpus/<name>; an input that crashes
# lands in BUILD/crashes/<name>/: copy it into the committed corpus once the fault is fixed.
# FUZZ_TARGETS limits the run ("math settings"). Prints the executions per target in its closing lines.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build-fuzz}
FUZZ_SECONDS=${FUZZ_SECONDS:-60}
JOBS=${JOBS:-2}
# The list may run over several lines of tests/fuzz/CMakeLists.txt.
TARGETS=${FUZZ_TARGETS:-$(sed -n '/^set(QUIVEN_FUZZ_TARGETS/,/)/p' tests/fuzz/CMakeLists.txt | tr '\n' ' ' |
  sed 's/^set(QUIVEN_FUZZ_TARGETS \([^)]*\)).*/\1/')}
CXX=$(command -v clang++ || command -v clang++-14)
FLAGS="-O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER="$CXX" -DCMAKE_CXX_FLAGS="$FLAGS" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DQUIVEN_TESTS=ON -DQUIVEN_BENCH=OFF \
  -DQUIVEN_FUZZ=ON >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target $(for t in $TARGETS; do echo "fuzz_$t"; done)

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
# The settings target writes a real file for each input; a memory-backed folder keeps that fast.
[ -w /dev/shm ] && export TMPDIR=${FUZZ_TMPDIR:-/dev/shm}
summary=()
failed=0
for t in $TARGETS; do
  work="$BUILD/corpus/$t"
  crashes="$BUILD/crashes/$t"
  mkdir -p "$work" "$crashes"
  log="$BUILD/fuzz-$t.log"
  echo "== fuzz_$t for ${FUZZ_SECONDS}s"
  status=0
  "$BUILD/tests/fuzz/fuzz_$t" -max_total_time="$FUZZ_SECONDS" -print_final_stats=1 -rss_limit_mb=2048 \
    -artifact_prefix="$crashes/" "$work" "tests/fuzz/corpus/$t" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ "$status" -ne 0 ]; then
    failed=1
    grep -E "ERROR|SUMMARY|fuzz check failed|runtime error" "$log" | head -5 || true
    summary+=("$t: FAILED after ${runs:-?} executions (see $log and $crashes)")
  else
    summary+=("$t: ${runs:-?} executions, no failure")
  fi
done
echo "== fuzz results (${FUZZ_SECONDS}s per target)"
printf '%s\n' "${summary[@]}"
exit $failed

#!/usr/bin/env bash
# Start-up time to the first shown window and resident memory after start, for the program and for an
# empty Qt Widgets window built here, under a private Xvfb; prints both and their ratios.
set -eu
build=$(cd "${1:-build}" && pwd)
runs=${RUNS:-5}
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

cat > "$work/empty.cpp" <<'CPP'
#include <QApplication>
#include <QWidget>
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle("Empty window");
    w.resize(565, 464);
    w.show();
    return app.exec();
}
CPP
g++ -O2 -fPIC "$work/empty.cpp" -o "$work/empty" $(pkg-config --cflags --libs Qt6Widgets)

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# measure TITLE COMMAND...: prints "milliseconds kilobytes" for one start
measure() {
  local title=$1
  shift
  local home
  home=$(mktemp -d -p "$work")
  local start end pid rss
  start=$(date +%s%N)
  QUIVEN_HOME=$home QUIVEN_PORT_DIR=$home QUIVEN_SLOT_NAME="bench-$RANDOM" "$@" >/dev/null 2>&1 &
  pid=$!
  # xdotool's own --sync looks only twice a second: ask every 10 ms instead
  until xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do sleep 0.01; done
  end=$(date +%s%N)
  sleep 1
  rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
  kill -TERM $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  echo "$(((end - start) / 1000000)) $rss"
}

# median of the first or second column of the lines on stdin
median() { sort -n -k"$1","$1" | awk -v c="$1" '{v[NR]=$c} END {print v[int((NR+1)/2)]}'; }

for _ in $(seq "$runs"); do measure '"Quiven" Encoder' "$build/quiven"; done >"$work/program"
for _ in $(seq "$runs"); do measure 'Empty window' "$work/empty"; done >"$work/empty.txt"

pt=$(median 1 <"$work/program"); pm=$(median 2 <"$work/program")
et=$(median 1 <"$work/empty.txt"); em=$(median 2 <"$work/empty.txt")
echo "start-up to first shown window: program ${pt} ms, empty Qt window ${et} ms, ratio $(awk -v a="$pt" -v b="$et" 'BEGIN {printf "%.2f", a / b}')"
echo "resident memory after start:    program ${pm} kB, empty Qt window ${em} kB, ratio $(awk -v a="$pm" -v b="$em" 'BEGIN {printf "%.2f", a / b}')"

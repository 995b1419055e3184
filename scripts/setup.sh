#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: scripts/setup.sh [run|test|bench]
# Installs the Debian packages a target needs, when they are missing:
#   run    building and running the program (make run, make install, make package): the compiler, CMake,
#          Qt 6 with its serial port, HTTP server and Wayland parts, a font (on a minimal Debian 12:
#          236 packages, 713 MB installed);
#   test   the same and the test tools (make test): GoogleTest, Google Benchmark (the benchmarks are built
#          with the tests), Xvfb and X tools, a tray, Weston, D-Bus, Chromium with its driver and Selenium,
#          the package checkers (338 packages, 738 MB more);
#   bench  run's packages and what the benchmarks use (make bench): Google Benchmark, valgrind, Xvfb.
# make fuzz installs clang and libFuzzer through scripts/fuzz_setup.sh.
set -euo pipefail
RUN=(build-essential cmake ccache pkg-config qt6-base-dev qt6-serialport-dev libgl1-mesa-dev
     qt6-httpserver-dev qt6-websockets-dev qt6-wayland fonts-dejavu-core dpkg-dev xdg-utils)
TEST=(libgtest-dev libgmock-dev googletest libbenchmark-dev python3 xvfb xdotool x11-apps x11-utils trayer
      imagemagick lintian appstream desktop-file-utils man-db
      weston xwayland dbus-daemon python3-dbus python3-gi chromium chromium-driver python3-selenium socat)
BENCH=(libbenchmark-dev valgrind python3 xvfb x11-utils socat)
case "${1:-run}" in
  run) PACKAGES=("${RUN[@]}") ;;
  test) PACKAGES=("${RUN[@]}" "${TEST[@]}") ;;
  bench) PACKAGES=("${RUN[@]}" "${BENCH[@]}") ;;
  *) echo "usage: scripts/setup.sh [run|test|bench]" >&2; exit 2 ;;
esac
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing missing packages: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"

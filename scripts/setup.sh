#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs every Debian package the build, the tests and the program need, when it is missing.
set -euo pipefail
PACKAGES=(build-essential cmake ccache pkg-config qt6-base-dev qt6-serialport-dev libgl1-mesa-dev
          libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xdotool x11-apps x11-utils trayer valgrind
          imagemagick python3 fonts-dejavu-core dpkg-dev
          lintian appstream desktop-file-utils man-db
          weston xwayland qt6-wayland dbus-daemon python3-dbus python3-gi
          qt6-httpserver-dev qt6-websockets-dev chromium chromium-driver python3-selenium)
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

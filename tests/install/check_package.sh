#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a distribution would judge it: built from the build folder with CPack, then
# lintian (no error and no warning but those the README justifies), the AppStream metadata, the desktop
# entry and the manual page each through Debian's own checker.
#   check_package.sh <build dir> <source dir>
set -euo pipefail
BUILD=$1
SOURCE=$2
for tool in lintian appstreamcli desktop-file-validate cpack man; do
  command -v "$tool" >/dev/null || { echo "missing $tool (make test's set-up installs it)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

desktop-file-validate "$SOURCE/resources/quiven.desktop"
appstreamcli validate --no-net --pedantic "$SOURCE/resources/org.example.quiven.metainfo.xml"
# groff's own warnings on the manual pages, as lintian would show them.
for page in quiven.1 quiven-remote.1; do
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
    "$SOURCE/docs/$page" 2>&1 >/dev/null || true)
  if [ -n "$warnings" ]; then
    echo "manual page warnings ($page):"; echo "$warnings"; exit 1
  fi
done

cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$work" >/dev/null
deb=$(ls "$work"/*.deb)
# Tags the README explains (section "Install"): none at present.
report=$(lintian --allow-root --no-cfg --fail-on none --display-level '>=warning' "$deb" 2>&1 || true)
if [ -n "$report" ]; then
  echo "lintian on $(basename "$deb"):"; echo "$report"; exit 1
fi
echo "package $(basename "$deb"): lintian, appstreamcli, desktop-file-validate and man clean"

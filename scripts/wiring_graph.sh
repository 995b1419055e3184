#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Rewrites docs/wiring.dot from the wiring the program builds (the wiring check prints it) and draws
# docs/wiring.svg from it with Graphviz (Debian package graphviz). Run from the top folder, after building
# test_schemes in build/: sh scripts/wiring_graph.sh [build folder]
set -e
build=${1:-build}
QT_QPA_PLATFORM=offscreen QUIVEN_WIRING_DOT="$PWD/docs/wiring.dot" \
    "$build/tests/test_schemes" --gtest_filter=WiringCheckTest.TheDocumentedGraphIsTheWiring >/dev/null || true
dot -Tsvg docs/wiring.dot -o docs/wiring.svg
echo "docs/wiring.dot and docs/wiring.svg rewritten"

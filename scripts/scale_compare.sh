#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Figures of the program's drawing at a scaled desktop: the main window and the RDS settings page taken at
# scale 1 and at SCALE (2 by default) under Xvfb (scripts/screenshot.sh), and the sharpness of two of the
# program's own pictures in the scaled one: the title strip (background, mast, caption and the buttons'
# glyphs, all painted into pictures) and the connector picture. Sharpness is the mean square of the grey
# step between neighbouring pixels (across and down, 0 to 1): a picture drawn at scale 1 and enlarged has
# its steps spread over several pixels, which lowers it; run it on two builds to compare them. Needs
# imagemagick (installed by the set-up).
#
#   scripts/scale_compare.sh [build]      (environment: SCALE, KEEP=folder keeps the pictures)
set -eu
here=$(dirname "$0")
build=${1:-build}
scale=${SCALE:-2}
work=${KEEP:-$(mktemp -d)}
mkdir -p "$work"
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
# px N: N window pixels at the scale, rounded
px() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }'; }
# sharpness PICTURE CROP: the mean square step of this part (W H X Y at scale 1)
sharpness() {
  convert "$1" -crop "$(px "$3")x$(px "$4")+$(px "$5")+$(px "$6")" +repage -colorspace Gray "$work/crop.png"
  local across down
  across=$(convert "$work/crop.png" \( +clone -roll +1+0 \) -compose difference -composite \
    -crop "+1+0" +repage -format '%[fx:standard_deviation^2 + mean^2]' info:)
  down=$(convert "$work/crop.png" \( +clone -roll +0+1 \) -compose difference -composite \
    -crop "+0+1" +repage -format '%[fx:standard_deviation^2 + mean^2]' info:)
  awk -v a="$across" -v d="$down" 'BEGIN { printf "%.4f", (a + d) / 2 }'
}
printf '%-12s %-9s %-10s %-12s %s\n' picture "size 1" "size $scale" "title strip" "connector"
for mode in connection rds; do
  SCALE=1 bash "$here/screenshot.sh" "--$mode" "$build" "$work/$mode-1.png" >/dev/null
  SCALE=$scale bash "$here/screenshot.sh" "--$mode" "$build" "$work/$mode-$scale.png" >/dev/null
  connector=-
  [ "$mode" = connection ] && connector=$(sharpness "$work/$mode-$scale.png" x 145 105 415 280)
  printf '%-12s %-9s %-10s %-12s %s\n' "$mode" "$(identify -format '%wx%h' "$work/$mode-1.png")" \
    "$(identify -format '%wx%h' "$work/$mode-$scale.png")" "$(sharpness "$work/$mode-$scale.png" x 565 34 0 0)" \
    "$connector"
done

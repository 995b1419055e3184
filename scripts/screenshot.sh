#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the pictures of the program under a private Xvfb. A pseudo-terminal stands in for the encoder at
# COM3: it takes every command and reports its two temperatures every second. The settings file gives the
# program a station's content (PI, PS, radio text, programme type and flags, dynamic PS and RT from the
# text files of a playout program, the thermometer read), so the program connects and starts the dynamic
# texts by itself, as it does at a station. Each picture is cropped to its window.
#
#   scripts/screenshot.sh [OPTION] [build] [picture]
#
#   (none), --connection  docs/main-window.png: the main window with the connection page in front;
#   --rds[=ENTRY]         docs/rds-settings.png: the RDS settings page with the panel of selector entry ENTRY
#                         in front (a window position "x,y"; "Scrolling PS" by default);
#   --rds-panels          docs/rds-panels.png: the page's panels side by side;
#   --dynamic             docs/dynamic-texts.png: the dynamic PS and RT page;
#   --scheduler           docs/dps-scheduler.png: the DPS scheduler window with a day's entries;
#   --info                docs/information.png: the information page with its tags;
#   --other               docs/other-settings.png: the other settings page, "Autostart" in front;
#   --other-sections      docs/other-settings-sections.png: its six sections side by side;
#   --automation          docs/automation-settings.png: the other settings page, "Automation" in front;
#   --info-window         docs/info-window.png: hidden to the tray, the information window with the
#                         thermometer window stuck to its right;
#   --tray                docs/tray-menu.png: the tray menu, opened on the program's icon in a tray;
#   --link-lost           docs/link-lost.png: the main window, connection page in front, after the
#                         encoder's adapter went away (the encoder's pseudo-terminal closed);
#   --link-failed         docs/link-failed.png: the same after a "Connect" click on a port that the system
#                         refuses ("Auto connect" off; COM3 then names a file no one may write);
#   --link-waiting        docs/link-waiting.png: the automatic connect waiting for the remembered COM 3,
#                         which is not there;
#   --no-right            docs/no-right.png: at start, with the program run as the user "nobody" (needs
#                         root and setpriv) and COM3 a device of the group "dialout", mode 660;
#   --tray-lost           docs/tray-lost.png: hidden to the tray after the encoder's adapter went away: the
#                         tray icon's bare mast and its tip;
#   --all                 every picture above, into docs/ ([build] only).
#
# SCALE=n (environment, 1 by default) takes the picture at QT_SCALE_FACTOR=n on a screen n times larger,
# into docs/<name>@<n>x.png; clicks and crops scale with it (the page pictures; the tray ones take 1).
#
# The last two run Debian's trayer (an XEmbed tray) on the display. Pictures are written with the
# highest PNG compression, and through optipng when it is installed.
set -eu
here=$(dirname "$0")
mode=connection
spot=161,92
case "${1:-}" in
  --all)
    for option in --connection --rds --rds-panels --dynamic --scheduler --info --other --other-sections \
      --automation --info-window --tray --link-lost --link-failed --link-waiting --no-right --tray-lost; do
      bash "$here/screenshot.sh" "$option" "${2:-build}"
    done
    exit 0
    ;;
  --rds | --rds=*)
    mode=rds
    spot=${1#--rds}
    spot=${spot#=}
    spot=${spot:-161,92}
    shift
    ;;
  --connection | --rds-panels | --dynamic | --scheduler | --info | --other | --other-sections | --automation | \
    --info-window | \
    --tray | --link-lost | --link-failed | --link-waiting | --no-right | --tray-lost)
    mode=${1#--}
    shift
    ;;
  --*)
    echo "unknown option $1" >&2
    exit 2
    ;;
esac
build=$(cd "${1:-build}" && pwd)
case $mode in
  connection) out=main-window ;;
  rds) out=rds-settings ;;
  dynamic) out=dynamic-texts ;;
  scheduler) out=dps-scheduler ;;
  info) out=information ;;
  tray) out=tray-menu ;;
  other) out=other-settings ;;
  other-sections) out=other-settings-sections ;;
  automation) out=automation-settings ;;
  *) out=$mode ;;
esac
SCALE=${SCALE:-1}
# px N: N window pixels at the scale, rounded
px() { awk -v v="$1" -v s="$SCALE" 'BEGIN { printf "%d", v * s + 0.5 }'; }
suffix=
[ "$SCALE" = 1 ] || suffix=@${SCALE}x
out=${2:-docs/$out$suffix.png}
case $mode in
  info-window | tray | tray-lost)
    command -v trayer >/dev/null || {
      echo "trayer is missing (apt-get install trayer)" >&2
      exit 1
    }
    ;;
esac

# A short folder name: the pictures that name a port show its path.
work=$(mktemp -d /tmp/q.XXXX)
helpers=()
app=
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
  kill "${helpers[@]}" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

source "$here/station.sh"
program_folder "$work"
home=$work/home
mkdir -p "$home/playout"
# The encoder: it swallows what it is sent and reports the outside (S) and inside (H) temperatures every
# second, for as long as the script runs.
start_encoder "$work" --report '<S-2.5><H21.5>'
helpers+=("$encoder")

exec {fd}<> <(:)
screen=$(px 1024)x$(px 768)
Xvfb -displayfd "$fd" -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
helpers+=($!)
read -r -u "$fd" number
export DISPLAY=:$number QT_QPA_PLATFORM=xcb
[ "$SCALE" = 1 ] || export QT_SCALE_FACTOR=$SCALE
# A quiet desktop behind the shaped windows and the tray.
convert -size "$screen" gradient:'#6d8fb3-#2c4a6b' "$work/desktop.png"
display -window root "$work/desktop.png" || true # sets the background, yet reports 1

# The station: its fixed RDS data, the playout program's text files, the automatic start-up actions and
# the thermometer. Texts are CR LF in Windows-1251, as the program writes them.
ini() { printf '%s\r\n' "$@" >>"$home/rds.ini"; }
ini '[Select device]' 'COM Port=COM 3' 'Device=0'
ini '[RDS Settings]' 'PI=7C6F' 'PTY=10' 'Scrolling PS=Radio Quiven 101.7 - the best music all day' \
  'SPS change int=4' 'RT=Radio Quiven 101.7 - the best music all day' 'TP=1' 'M/S=1' 'Stereo=1' 'CT=1' \
  'Page PS1=RADIO' 'Page PS2=QUIVEN' 'Page PS3=101.7 FM' 'Page PS4=THE BEST' 'Page PS5=MUSIC' \
  'PPS change int=4' 'AF Number=3' 'Local AF=142' 'AF1=109' 'AF2=167' 'AF3=14'
ini '[Dynamic RT and PS]' 'Dynamic PS=playout/ps.txt' 'Dynamic RT=playout/rt.txt' \
  'Thermometer=playout/temperature.txt' 'Scroll=playout/now-playing.txt' 'From file=1' 'Spos=15' \
  'Fallback minutes=15' 'Fallback text=Radio Quiven at %Time2%'
auto=1
[ "$mode" = link-failed ] && auto=0
ini '[Other settings]' "Auto connect=$auto" 'Auto on dps=1' 'Auto on drt=1' 'Show info window=1' \
  'Show info taskbar=1' 'Info taskbar=DPS' 'No show logo=1' 'Read thermometer=1' 'Select temperature=C'
ini '[Day of week]' 'Monday=MONDAY' 'Tuesday=TUESDAY' 'Wednesday=WEDNSDAY' 'Thursday=THURSDAY' \
  'Friday=FRIDAY' 'Saturday=SATURDAY' 'Sunday=SUNDAY'
ini '[Info window]' 'Left=40' 'Top=40'
# A playout system's encoder output on this machine: the ASCII command set on TCP and UDP.
ini '[Automation]' 'TCP port=15001' 'UDP port=15002' 'Address=127.0.0.1' 'Allowed senders=127.0.0.1' \
  'Input code page=Windows-1252'
# The thermometer where the information window docks it: 3 pixels to the right, top-aligned.
ini '[Thermometer Window]' 'Stick=1' 'Left=593' 'Top=40'
printf '%%NPFile%%\r\n' >"$home/playout/ps.txt"
printf 'Radio Quiven: %%NPFile%% - %%Time2%%, outside %%Temp%%\r\n' >"$home/playout/rt.txt"
printf -- '-2 C\r\n' >"$home/playout/temperature.txt"
printf 'The Quiven Band - Morning Light\r\n' >"$home/playout/now-playing.txt"
for day in monday tuesday wednesday thursday friday saturday sunday; do
  printf 'Program Service =350=;Time =80=;\r\nRADIO Q;10\r\n101.7 FM;5\r\n%%Day%%;5\r\n%%Time2%%;5\r\n%%Temp%%;5\r\n%%NPFile%%;20\r\n' \
    >"$home/DPS $day.dat"
done

if [ "$mode" = info-window ] || [ "$mode" = tray ] || [ "$mode" = tray-lost ]; then
  trayer --edge bottom --align right --widthtype percent --width 100 --height 28 --transparent false \
    --tint 0x303030 --SetDockType true >/dev/null 2>&1 &
  helpers+=($!)
  # The tray is there once its panel shows.
  xdotool search --sync --onlyvisible --class trayer >/dev/null
fi
program_env "$work" "screenshot-$$"
as=()
case $mode in
  link-waiting)
    # The remembered port is not there; another one is, so the page is usable while it waits.
    mv "$work/ports/COM3" "$work/ports/COM5"
    ;;
  no-right)
    # COM3 is a device of the group "dialout", mode 660, and the program runs as a user outside it.
    slave=$(readlink -f "$work/ports/COM3")
    chgrp dialout "$slave" && chmod 660 "$slave"
    chown -R nobody "$home" "$work/run"
    chmod 755 "$work"
    as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    ;;
esac
env "${programEnv[@]}" "${as[@]}" "$build/quiven" &
app=$!
window=$(xdotool search --sync --onlyvisible --name '"Quiven" Encoder' | head -1)
# Connected at 3 s, dynamic texts on at 4 s; a few cycles of them after that.
sleep 7
xdotool windowfocus --sync "$window" 2>/dev/null || true

# click X,Y...: clicks at these window positions, a second apart
click() {
  for at in "$@"; do
    xdotool mousemove --sync --window "$window" "$(px "${at%,*}")" "$(px "${at#*,}")" click 1
    sleep 1
  done
}
# shot FILE [WINDOW [X Y W H]]: the window, or this part of it, into FILE
shot() {
  local id=${2:-$window}
  eval "$(xdotool getwindowgeometry --shell "$id")"
  if [ $# -gt 2 ]; then
    X=$((X + $(px "$3"))) Y=$((Y + $(px "$4"))) WIDTH=$(px "$5") HEIGHT=$(px "$6")
  fi
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"
}
# The other windows of the program that are on screen.
others() { xdotool search --onlyvisible --pid "$app" | grep -vx "$window" || true; }
# sized WxH|small: the program's other window of that size, or its tray icon (the one under 64 pixels)
sized() {
  local id
  for id in $(others); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    if [ "$1" = small ] && [ "$WIDTH" -lt 64 ] || [ "$1" = "${WIDTH}x${HEIGHT}" ]; then
      echo "$id"
      return
    fi
  done
}
# panels OUT X,Y:CAPTION...: each panel of the page in front after a click on its selector entry, cropped
# to the page (its top `height` pixels, 272 unless set), labelled and set out in two columns
panels() {
  local target=$1 n=0 files=() label
  shift
  for entry in "$@"; do
    click "${entry%%:*}"
    xdotool mousemove --window "$window" 0 0
    sleep 0.5
    n=$((n + 1))
    # The page without its empty bottom.
    shot "$work/panel$n.png" "$window" 83 46 470 "${height:-272}"
    label=${entry#*:}
    files+=(-label "${label//%/%%}" "$work/panel$n.png")
  done
  montage -font DejaVu-Sans -pointsize 14 "${files[@]}" -tile 2x -geometry +6+6 -background '#e8ecf0' "$target"
}

# Window positions: the page buttons at x 50 ("RDS Settings" y 133, "Dynamic PS and RT" 188, "Other
# settings" 243, "Information" 298), the RDS selector entries at x 161 (y 56 + their top), the other
# settings sections at x 157 (y 78 + 44 a section), "DPS Scheduler" at 383,301 and "Hide to tray" at 512,16.
raw=$work/picture.png
case $mode in
  connection) shot "$raw" ;;
  link-lost)
    kill "$encoder" # the encoder's side closes: the adapter is gone
    sleep 2
    shot "$raw"
    ;;
  link-waiting | no-right) shot "$raw" ;;
  link-failed)
    # The scan has found COM3; now it names a kernel setting that refuses writing even to root.
    ln -sfn /proc/sys/kernel/version "$work/ports/COM3"
    click 135,121 # "Connect"
    shot "$raw"
    ;;
  rds) click 50,133 "$spot" && shot "$raw" ;;
  rds-panels)
    click 50,133
    panels "$raw" 161,69:PI "161,115:Page PS" 161,138:RT 161,161:PTY 161,184:DI "161,207:TP, TA, M/S" \
      161,230:AF "161,92:Scrolling PS"
    ;;
  dynamic) click 50,188 && sleep 2 && shot "$raw" ;;
  scheduler)
    click 50,188 383,301
    shot "$raw" "$(others | tail -1)"
    ;;
  info) click 50,298 && shot "$raw" ;;
  other) click 50,243 && shot "$raw" ;;
  other-sections)
    click 50,243
    # The automation panel fills the page to its bottom.
    height=308 panels "$raw" 157,78:Autostart "157,122:Name of days for %Day%" "157,166:Show info" 157,210:Thermometer \
      "157,254:Remote control" 157,298:Automation
    ;;
  automation) click 50,243 157,298 && shot "$raw" ;;
  info-window | tray | tray-lost)
    # Hidden to the tray, the information window shows; a middle click on the icon brings the thermometer.
    click 512,16
    icon=$(sized small)
    eval "$(xdotool getwindowgeometry --shell "$icon")"
    icon_x=$((X + WIDTH / 2)) icon_y=$((Y + HEIGHT / 2))
    if [ "$mode" = info-window ]; then
      xdotool mousemove --sync "$icon_x" "$icon_y" click 2
      sleep 2
    fi
    ;;
esac
case $mode in
  info-window)
    # The two windows side by side, the thermometer stuck to the right of the information window.
    info=$(sized 550x143)
    eval "$(xdotool getwindowgeometry --shell "$(sized 300x143)")"
    right=$((X + WIDTH))
    eval "$(xdotool getwindowgeometry --shell "$info")"
    import -window root -crop "$((right - X))x${HEIGHT}+${X}+${Y}" +repage "$raw"
    ;;
  tray-lost)
    kill "$encoder" # the encoder's side closes: the adapter is gone
    sleep 2
    # The tip of the icon, and the tray below it.
    xdotool mousemove --sync "$icon_x" "$icon_y"
    sleep 3
    left=$((icon_x - 300)) top=$((icon_y - 120))
    import -window root -crop "$((1024 - left))x$((768 - top))+${left}+${top}" +repage "$raw"
    ;;
  tray)
    before=$(others)
    xdotool mousemove --sync "$icon_x" "$icon_y" click 3
    sleep 1
    menu=$(others | grep -vxF "$before" | head -1)
    eval "$(xdotool getwindowgeometry --shell "$menu")"
    # The menu and the tray below it, with a margin of desktop around them.
    left=$((X - 160)) top=$((Y - 24))
    import -window root -crop "$((1024 - left))x$((768 - top))+${left}+${top}" +repage "$raw"
    ;;
esac
convert "$raw" -strip -define png:compression-level=9 -define png:compression-filter=5 "$out"
command -v optipng >/dev/null && optipng -quiet -o5 "$out"
echo "$out: $(identify -format '%wx%h' "$out"), $(($(stat -c %s "$out") / 1024)) KB"

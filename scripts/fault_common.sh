# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the fault scripts (sourced, not run): a scratch folder, pseudo-terminal adapters, starting the
# program offscreen with a folder of its own, and reading its processor time and resident memory.
# Expects $build (the build folder, absolute) to be set by the script that sources it.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/quiven-fault.XXXXXX")
# A copy of the programs, so that a rebuild during a long run changes nothing: the launcher quiven hands
# over to quiven-window (and a control option to quiven-ctl) beside it, and the window program starts
# quiven-remote from beside it when the remote control is on.
for program in quiven quiven-window quiven-ctl quiven-remote; do
  if [ -x "$build/$program" ]; then
    cp "$build/$program" "$work/$program"
  elif [ "$program" != quiven-remote ]; then
    echo "fault run: $build/$program is missing: build it first" >&2
    exit 1
  fi
done
helpers=()
launched=
cleanup() {
  [ -n "$launched" ] && kill -9 "$launched" 2>/dev/null
  for pid in "${helpers[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

source "$here/station.sh"
# prepare NAME: the program's folder, port folder and runtime folder under $work/NAME
prepare() {
  program_folder "$work/$1"
}
# adapter NAME: the fake encoder as COM3 of NAME; its process id goes to $adapter, its status ("bytes
# last-byte-time plugged") is in $work/NAME/adapter and the bytes received in $work/NAME/received
adapter() {
  local dir=$work/$1
  start_encoder "$dir" --status "$dir/adapter" --capture "$dir/received"
  adapter=$encoder
  helpers+=("$adapter")
}
# configure NAME FROM_FILE: rds.ini of NAME connects to COM3 at start and switches dynamic PS and RT on,
# from the files ps.txt, rt.txt, np.txt (now playing, scrolling at its fastest) and temp.txt in
# $work/NAME (FROM_FILE 1) or from the schedulers (FROM_FILE 0), whose day files hold entries of 1 second
configure() {
  local dir=$work/$1 day
  printf '[Select device]\r\nCOM Port=COM 3\r\nDevice=0\r\n[Other settings]\r\nAuto connect=1\r\nAuto on dps=1\r\nAuto on drt=1\r\n' \
    >"$dir/home/rds.ini"
  printf '[Dynamic RT and PS]\r\nDynamic PS=%s\r\nDynamic RT=%s\r\nScroll=%s\r\nThermometer=%s\r\nFrom file=%s\r\nScroll/Page select=Scroll mode\r\nSpos=10\r\n' \
    "$dir/ps.txt" "$dir/rt.txt" "$dir/np.txt" "$dir/temp.txt" "$2" >>"$dir/home/rds.ini"
  for day in monday tuesday wednesday thursday friday saturday sunday; do
    printf 'Program Service =350=;Time =80=;\r\n%%NPFile%%;1\r\nNEWS;1\r\n%%Time1%%;1\r\nSPORT<TA1>;1\r\nMUSIC<TA0>;1\r\n' \
      >"$dir/home/DPS $day.dat"
    printf 'RadioText =350=;Time =80=;\r\nNow: %%NPFile%%;1\r\nTime %%Time1%%;1\r\nTemperature %%Temp%%;1\r\nStation news;1\r\n' \
      >"$dir/home/DRT $day.dat"
  done
}
# launch NAME [extra environment...]: starts the program of NAME; its process id goes to $launched
launch() {
  local dir=$work/$1
  program_env "$dir" "fault-$1-$$"
  shift
  env QT_QPA_PLATFORM=offscreen "${programEnv[@]}" "$@" "$work/quiven" >>"$dir/output.log" 2>&1 &
  launched=$!
}
# running NAME: true once the program of NAME has opened its message slot (the end of its start-up)
running() {
  [ -n "$(ls -A "$work/$1/run" 2>/dev/null)" ]
}
source "$here/process_stats.sh"
# adapter_bytes NAME: the bytes the adapter of NAME has received so far
adapter_bytes() {
  cut -d' ' -f1 "$work/$1/adapter"
}

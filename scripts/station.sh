# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the shell scripts that run copies of the program: the shell side of station.py beside it (a
# program folder, the environment that points a copy at it, and the fake encoder on its COM3).
stationPy=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/station.py

# program_folder DIR: DIR/home (the program's folder: rds.ini and the day files), DIR/ports (its COM
# links) and DIR/run (its runtime folder, private as the system's is)
program_folder() {
  python3 "$stationPy" folder "$1"
}
# program_env DIR SLOT: sets programEnv to the environment (NAME=VALUE words, for env) of a copy that runs
# on the folder DIR with the message slot SLOT, so that copies side by side never meet
program_env() {
  programEnv=(QUIVEN_HOME="$1/home" QUIVEN_PORT_DIR="$1/ports" XDG_RUNTIME_DIR="$1/run" QUIVEN_SLOT_NAME="$2")
}
# start_encoder DIR [--status FILE] [--capture FILE] [--report TEXT]: the fake encoder as COM3 of the
# folder DIR (see station.py), started in the background once its link is there; its process id goes to
# $encoder
start_encoder() {
  local link=$1/ports/COM3
  shift
  python3 "$stationPy" encoder "$link" "$@" &
  encoder=$!
  for _ in $(seq 100); do [ -e "$link" ] && break; sleep 0.05; done
}

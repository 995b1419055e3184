# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the benchmark and fault scripts that run copies of the program side by side: a folder of one
# copy's own, and the environment that points the program at it.

# program_folder DIR: DIR/home (the program's folder: rds.ini and the day files), DIR/ports (its COM
# links) and DIR/run (its runtime folder, private as the system's is)
program_folder() {
  mkdir -p "$1/home" "$1/ports" "$1/run"
  chmod 700 "$1/run"
}
# program_env DIR SLOT: sets programEnv to the environment (NAME=VALUE words, for env) of a copy that runs
# on the folder DIR with the message slot SLOT, so that copies side by side never meet
program_env() {
  programEnv=(QUIVEN_HOME="$1/home" QUIVEN_PORT_DIR="$1/ports" XDG_RUNTIME_DIR="$1/run" QUIVEN_SLOT_NAME="$2")
}

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: [COUNT=1000] [SEED=n] scripts/fault_kill_save.sh [build]
# kill -9 of the program at random moments while it saves its settings, COUNT times, with rds.ini checked
# after each kill; the work is done by fault_kill_save.py beside this script (see there).
exec python3 "$(dirname "$0")/fault_kill_save.py" "$@"

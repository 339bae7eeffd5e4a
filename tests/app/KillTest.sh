#!/usr/bin/env bash
# Saves survive any kill: the headless autopilot is killed again and again on one data folder (most
# kills inside a save, some at a level change, in a bonus scene or on the way back from it), and
# every restart must find the newest complete save, with nothing lost.
# KILL_TEST_KILLS sets the number of kills (50 here; scripts/test --long runs 1000 over twelve
# levels); KILL_TEST_LEVELS and KILL_TEST_PHASES are described in KillTest.py.
set -euo pipefail
exec python3 "$(dirname "$0")/KillTest.py" "$1" --kills "${KILL_TEST_KILLS:-50}"

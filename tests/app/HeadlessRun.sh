#!/usr/bin/env bash
# The headless front door: --help works, and --seconds T ticks T seconds of 1/60 s frames and exits 0
# with a report on standard output.
set -euo pipefail
game="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

grep -q -- "--headless" <<<"$("$game" --help)"

report="$("$game" --headless --seconds 2 --seed 7 --data-dir "$data" --report -)"
echo "$report"
grep -q '"frames":120' <<<"$report" || { echo "expected 120 frames"; exit 1; }
grep -q '"seed":7' <<<"$report" || { echo "expected the seed in the report"; exit 1; }
grep -q '"exit":"time"' <<<"$report" || { echo "expected exit time"; exit 1; }

# A named scene skips the splash's waits: a second of game time is already a second in the level,
# where a player's launch is still on the boot screen.
named="$("$game" --headless --scene Level02 --seconds 1 --seed 7 --data-dir "$data/named" --report -)"
[[ "$named" == *'"scene":"Level02"'* ]] || { echo "expected Level02 one second in: $named"; exit 1; }
stored="$("$game" --headless --seconds 1 --seed 7 --data-dir "$data/stored" --report -)"
[[ "$stored" == *'"scene":"Boot"'* ]] || { echo "expected the boot screen one second into a launch: $stored"; exit 1; }

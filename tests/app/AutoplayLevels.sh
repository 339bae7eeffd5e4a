#!/usr/bin/env bash
# The level rotation played by the autopilot: three cleared lots, each left through the map zone,
# bring a fresh game to the fourth level scene with the bonus counter advanced as the rules count
# it; with the big forklift and the shredder truck unlocked it works with both.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

field() { python3 -c 'import json,sys; print(json.load(sys.stdin)[sys.argv[1]])' "$1"; }
pref() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get(sys.argv[2]))' "$1/prefs.json" "$2"; }

report="$("$game" --headless --autoplay --levels 3 --seconds 3000 --seed 5 --data-dir "$work/fresh" --report - 2>"$work/fresh.log" | tail -n 1)"
echo "$report"
[ "$(echo "$report" | field levelsCompleted)" -eq 3 ] || { echo "expected three levels completed"; exit 1; }
[ "$(echo "$report" | field level)" -eq 4 ] || { echo "expected level 4"; exit 1; }
[ "$(echo "$report" | field lastScene)" -eq 3 ] || { echo "expected the fourth scene (Level04a)"; exit 1; }
[ "$(echo "$report" | field errors)" = "[]" ] || { echo "errors in the run"; exit 1; }
# A fresh game counts 1 and every level left adds one. At the end of the second level the count is
# 2, so the bonus entrance is offered and the autopilot takes it: starting a bonus sets the count
# back to 0, and the two levels left after it make 2.
[ "$(echo "$report" | field bonusPlayed)" -eq 1 ] || { echo "expected the bonus taken once"; exit 1; }
[ "$(pref "$work/fresh" contBonusLevel)" = "2" ] || { echo "expected contBonusLevel 2, found $(pref "$work/fresh" contBonusLevel)"; exit 1; }
# Three levels left through the map zone, and one walk out of the second level that led into the bonus instead.
[ "$(grep -c 'Autopilot: leaving the level' "$work/fresh.log")" -eq 4 ] || { echo "expected four walks out of a level"; exit 1; }

# Day 5 with the forklift's capacity at level 10: the big forklift first, the shredder for the last wrecks.
# Played in Level02b, whose hiring spot opens only at level 10, so no worker takes the last wrecks.
mkdir -p "$work/unlocked"
echo '{"forkLiftCapacity": 10, "level": 5, "lastScene": 1}' >"$work/unlocked/prefs.json"
report="$("$game" --headless --autoplay --levels 1 --seconds 1200 --seed 5 --data-dir "$work/unlocked" --report - 2>"$work/unlocked.log" | tail -n 1)"
echo "$report"
[ "$(echo "$report" | field levelsCompleted)" -eq 1 ] || { echo "expected the unlocked level completed"; exit 1; }
[ "$(echo "$report" | field errors)" = "[]" ] || { echo "errors in the unlocked run"; exit 1; }
grep -q 'Autopilot: taking the big forklift' "$work/unlocked.log" || { echo "expected the big forklift taken"; exit 1; }
grep -q 'Autopilot: taking the shredder truck' "$work/unlocked.log" || { echo "expected the shredder truck taken"; exit 1; }
echo "ok"

#!/usr/bin/env bash
# The whole game as a player meets it, played by the autopilot from a first launch: the consent
# screen (accepted once, through the finger's path, and not asked again), then twelve levels, one
# full rotation of the eight lots and more, with flaky adverts, bonus levels on the way. Then a
# run in the biggest lots stopped halfway comes back with its lot as it was.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

field() { python3 -c 'import json,sys; print(json.load(sys.stdin)[sys.argv[1]])' "$1"; }
pref() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get(sys.argv[2]))' "$1/prefs.json" "$2"; }

# 1. Twelve levels from a fresh data folder.
report="$("$game" --headless --autoplay --levels 12 --ads flaky --seed 7 --data-dir "$work/fresh" --report - 2>"$work/fresh.log" | tail -n 1)"
echo "$report"
[ "$(echo "$report" | field levelsCompleted)" -eq 12 ] || { echo "expected twelve levels completed"; exit 1; }
[ "$(echo "$report" | field level)" -eq 13 ] || { echo "expected level 13"; exit 1; }
[ "$(echo "$report" | field bonusPlayed)" -ge 2 ] || { echo "expected two bonus levels or more"; exit 1; }
[ "$(echo "$report" | field errors)" = "[]" ] || { echo "errors in the run"; exit 1; }
[ "$(grep -c 'ConsentCtrl: accepted' "$work/fresh.log")" -eq 1 ] || { echo "expected the consent accepted once"; exit 1; }
[ "$(pref "$work/fresh" consentAccepted)" = "1" ] || { echo "expected the acceptance stored"; exit 1; }
# Every kind of vehicle the rotation unlocks was taken, and a worker hired.
for vehicle in "the forklift" "the big forklift" "the shredder truck"; do
    grep -q "Autopilot: taking $vehicle" "$work/fresh.log" || { echo "expected $vehicle taken"; exit 1; }
done
grep -q 'Autopilot: hiring a worker' "$work/fresh.log" || { echo "expected a worker hired"; exit 1; }

# 2. The next launch goes straight to the level: the consent is not asked again.
"$game" --headless --autoplay --seconds 8 --seed 7 --data-dir "$work/fresh" --report - >/dev/null 2>"$work/again.log"
if grep -q 'Autopilot: agreeing on the consent screen' "$work/again.log"; then echo "the consent was asked again"; exit 1; fi

# 3. Day 6 in Level04, stopped once twenty wrecks are taken: the next launch has the same lot.
mkdir -p "$work/cut"
echo '{"level": 6, "lastScene": 5, "consentAccepted": 1}' >"$work/cut/prefs.json"
"$game" --headless --autoplay --levels 1 --seconds 900 --seed 3 --data-dir "$work/cut" --report "$work/cut.json" 2>"$work/cut.log" &
pid=$!
for _ in $(seq 1 4000); do
    if [ "$(grep -c 'Picked:' "$work/cut.log" || true)" -ge 20 ]; then
        kill -STOP "$pid" 2>/dev/null || true
        kill -TERM "$pid" 2>/dev/null || true
        kill -CONT "$pid" 2>/dev/null || true
        break
    fi
    sleep 0.005
done
wait "$pid"
grep -q '"exit":"signal"' "$work/cut.json" || { echo "expected the stopped run to end as signal"; cat "$work/cut.json"; exit 1; }
read -r total taken <<<"$(python3 -c '
import json, sys
record = json.loads(json.load(open(sys.argv[1]))["Wrecklot.dat"])
cars = record["junkCars"]
print(len(cars), sum(1 for car in cars if not car["isPlaced"]))' "$work/cut/prefs.json")"
echo "Level04: $taken of $total taken before the stop"
[ "$taken" -gt 0 ] && [ "$taken" -lt "$total" ] || { echo "expected part of the lot taken"; exit 1; }
again="$("$game" --headless --seconds 6 --seed 3 --data-dir "$work/cut" --report - 2>/dev/null | tail -n 1)"
echo "$again"
[ "$(echo "$again" | field scene)" = "Level04" ] || { echo "expected Level04 again"; exit 1; }
[ "$(echo "$again" | field lotLeft)" -eq $((total - taken)) ] || { echo "expected $((total - taken)) left after the restart"; exit 1; }
finish="$("$game" --headless --autoplay --levels 1 --seconds 900 --seed 3 --data-dir "$work/cut" --report - 2>/dev/null | tail -n 1)"
echo "$finish"
[ "$(echo "$finish" | field lotLeft)" -eq 0 ] || { echo "expected the resumed lot cleared"; exit 1; }
echo "ok"

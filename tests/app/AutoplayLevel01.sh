#!/usr/bin/env bash
# Level01 played by the autopilot: the lot is cleared and paid by the rules, and a run stopped
# halfway (SIGTERM: the app sent away, then closed) comes back without the vehicles it took.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

field() { python3 -c 'import json,sys; print(json.load(sys.stdin)[sys.argv[1]])' "$1"; }

# --levels 1: the run ends when the player moves on from the cleared lot (in about a minute).
# 1. A whole run clears the lot.
report="$("$game" --headless --autoplay --levels 1 --seconds 300 --seed 5 --data-dir "$work/full" --report - 2>"$work/full.log" | tail -n 1)"
echo "$report"
lotTotal=$(echo "$report" | field lotTotal)
lotLeft=$(echo "$report" | field lotLeft)
delivered=$(echo "$report" | field vehiclesDelivered)
cash=$(echo "$report" | field cash)
errors=$(echo "$report" | field errors)
[ "$lotTotal" -ge 20 ] && [ "$lotTotal" -le 40 ] || { echo "expected a lot of 20 to 40 vehicles, found $lotTotal"; exit 1; }
[ "$lotLeft" -eq 0 ] || { echo "expected the lot clear, $lotLeft left"; exit 1; }
[ "$delivered" -eq "$lotTotal" ] || { echo "expected $lotTotal delivered, found $delivered"; exit 1; }
[ "$cash" -gt 0 ] && [ "$cash" -le $((17 * delivered)) ] || { echo "cash $cash is not within 1..$((17 * delivered))"; exit 1; }
[ "$(echo "$report" | field levelsCompleted)" -eq 1 ] || { echo "expected one level completed"; exit 1; }
[ "$errors" = "[]" ] || { echo "errors: $errors"; exit 1; }

# 2. Stopped once a third of the lot is taken: SIGTERM saves the lot as a focus loss does.
mkdir -p "$work/cut"
"$game" --headless --autoplay --levels 1 --seconds 300 --seed 5 --data-dir "$work/cut" --report "$work/cut.json" 2>"$work/cut.log" &
pid=$!
for _ in $(seq 1 2000); do
    if [ "$(grep -c 'Picked:' "$work/cut.log" || true)" -ge 10 ]; then
        kill -STOP "$pid" 2>/dev/null || true
        kill -TERM "$pid" 2>/dev/null || true
        kill -CONT "$pid" 2>/dev/null || true
        break
    fi
    sleep 0.005
done
wait "$pid"
cat "$work/cut.json"
grep -q '"exit":"signal"' "$work/cut.json" || { echo "expected the stopped run to end as signal"; exit 1; }
grep -q 'Data saved' "$work/cut.log" || { echo "expected the stopped run to save"; exit 1; }
taken=$(python3 -c '
import json, sys
prefs = json.load(open(sys.argv[1]))
record = json.loads(prefs["Wrecklot.dat"])
print(sum(1 for car in record["junkCars"] if not car["isPlaced"]))' "$work/cut/prefs.json")
echo "taken before the stop: $taken"
[ "$taken" -gt 0 ] && [ "$taken" -lt "$lotTotal" ] || { echo "expected part of the lot taken, found $taken"; exit 1; }

# 3. The same data folder again: the taken vehicles stay gone, the rest is there to finish.
again="$("$game" --headless --seconds 6 --seed 5 --data-dir "$work/cut" --report - 2>/dev/null | tail -n 1)"
echo "$again"
[ "$(echo "$again" | field lotLeft)" -eq $((lotTotal - taken)) ] || { echo "expected $((lotTotal - taken)) left after the restart"; exit 1; }
finish="$("$game" --headless --autoplay --levels 1 --seconds 300 --seed 5 --data-dir "$work/cut" --report - 2>/dev/null | tail -n 1)"
echo "$finish"
[ "$(echo "$finish" | field lotLeft)" -eq 0 ] || { echo "expected the resumed lot cleared"; exit 1; }
[ "$(echo "$finish" | field vehiclesDelivered)" -eq $((lotTotal - taken)) ] || { echo "expected the rest delivered"; exit 1; }

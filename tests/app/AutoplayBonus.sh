#!/usr/bin/env bash
# The bonus scenes played by the autopilot from the command line: each run ends on its completion
# screen and returns to the level the player left, with that level's lot as the save record holds
# it; the bulldozer run lasts 82 s from taking the bulldozer.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

field() { python3 -c 'import json,sys; print(json.load(sys.stdin)[sys.argv[1]])' "$1"; }
check() { [ "$(echo "$1" | field "$2")" "$3" "$4" ] || { echo "expected $2 $3 $4: $1"; exit 1; }; }

# 1. Level01 cut short once a third of its lot is taken: the lot is saved as the bonus entrance
#    saves it before a bonus.
mkdir -p "$work/lot"
"$game" --headless --autoplay --seconds 400 --seed 5 --data-dir "$work/lot" --report "$work/cut.json" 2>"$work/cut.log" &
pid=$!
for _ in $(seq 1 2000); do
    if [ "$(grep -c 'Picked:' "$work/cut.log" || true)" -ge 10 ]; then
        kill -TERM "$pid" 2>/dev/null || true
        break
    fi
    sleep 0.005
done
wait "$pid"
before="$("$game" --headless --seconds 6 --seed 5 --data-dir "$work/lot" --report - 2>/dev/null | tail -n 1)"
left=$(echo "$before" | field lotLeft)
echo "lot left before the bonus: $left"

# 2. Each bonus scene: played to its completion screen and back to Level01 with that lot.
for scene in BonusFastStack BonusFastStack2 BonusBulldozerA; do
    cp -r "$work/lot" "$work/$scene"
    # --levels 1: back in Level01 the autopilot clears it and stops as it moves on (the report
    # names the level it leaves).
    report="$("$game" --headless --autoplay --scene "$scene" --levels 1 --seconds 400 --seed 7 --data-dir "$work/$scene" --report - 2>"$work/$scene.log" | tail -n 1)"
    echo "$scene: $report"
    grep -q "Bonus: completed at" "$work/$scene.log" || { echo "$scene: no completion screen"; exit 1; }
    check "$report" bonusPlayed -ge 1
    check "$report" scene = Level01
    check "$report" errors = "[]"
    # Back in the level after the bonus, before the autopilot has taken anything there.
    back="$(grep -m1 -n 'Not the same\|Data loaded\|LoadFromFile' "$work/$scene.log" || true)"
    [ -n "$back" ] || { echo "$scene: the level's save record was not read on the way back"; exit 1; }
done

# 3. The bulldozer run lasts 82 s from taking the bulldozer.
taken=$(sed -n 's/.*Bonus: bulldozer taken at \([0-9.]*\) s.*/\1/p' "$work/BonusBulldozerA.log")
ended=$(sed -n 's/.*Bonus: completed at \([0-9.]*\) s.*/\1/p' "$work/BonusBulldozerA.log")
python3 -c "import sys; d=float(sys.argv[2])-float(sys.argv[1]); print('bulldozer run: %.2f s' % d); sys.exit(0 if abs(d-82)<0.1 else 1)" "$taken" "$ended"

# 4. The lot on the way back is the saved one. The run is repeated (same seed, same data) to stop
#    half a second after the autopilot's first step in Level01, before it has taken anything.
cp -r "$work/lot" "$work/first"
"$game" --headless --autoplay --scene BonusFastStack --seconds 150 --seed 7 --data-dir "$work/first" --report - 2>"$work/first.log" >/dev/null
grep -q '\[\*\*\*\*\] ' "$work/first.log" || { echo "the level did not take its lot from the save record"; exit 1; }
arrived=$(sed -n 's/.*Autopilot: walking to a vehicle pad at \([0-9.]*\) s.*/\1/p' "$work/first.log" | head -n 1)
cp -r "$work/lot" "$work/again"
stop=$(python3 -c "import sys; print(float(sys.argv[1]) + 0.5)" "$arrived")
back="$("$game" --headless --autoplay --scene BonusFastStack --seconds "$stop" --seed 7 --data-dir "$work/again" --report - 2>/dev/null | tail -n 1)"
echo "back in the level: $back"
check "$back" scene = Level01
check "$back" lotLeft -eq "$left"

#!/usr/bin/env bash
# Level01 played at level 3 (its hiring spot matters from there): the autopilot hires the free
# worker and paid ones while videos are ready, and the workers deliver part of the lot to the
# smasher. The report carries every name of the run report.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

field() { python3 -c 'import json,sys; print(json.load(sys.stdin)[sys.argv[1]])' "$1"; }

echo '{"level": 3}' >"$work/prefs.json"
report="$("$game" --headless --autoplay --seconds 600 --levels 1 --seed 3 --data-dir "$work" --report - 2>"$work/run.log" | tail -n 1)"
echo "$report"
for name in scene level lastScene cash levelsCompleted bonusPlayed vehiclesDelivered deliveredByWorkers lotTotal lotLeft \
            upgradesBought frames gameSeconds wallSeconds seed exit errors; do
    echo "$report" | field "$name" >/dev/null || { echo "the report lacks $name"; exit 1; }
done
lotTotal=$(echo "$report" | field lotTotal)
delivered=$(echo "$report" | field vehiclesDelivered)
byWorkers=$(echo "$report" | field deliveredByWorkers)
[ "$(echo "$report" | field lotLeft)" -eq 0 ] || { echo "expected the lot clear"; exit 1; }
[ "$delivered" -eq "$lotTotal" ] || { echo "expected $lotTotal delivered, found $delivered"; exit 1; }
[ "$byWorkers" -gt 0 ] && [ "$byWorkers" -lt "$delivered" ] || { echo "expected the workers to deliver part of the lot, found $byWorkers"; exit 1; }
grep -q "hiring a worker (free)" "$work/run.log" || { echo "expected the free hire"; exit 1; }
grep -q "hiring a worker (for a video)" "$work/run.log" || { echo "expected a hire for a video"; exit 1; }
[ "$(echo "$report" | field errors)" = "[]" ] || { echo "errors in the run"; exit 1; }

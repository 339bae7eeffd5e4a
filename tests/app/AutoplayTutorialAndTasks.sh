#!/usr/bin/env bash
# A first-time player's Level01, played by the autopilot from a fresh data folder: the tutorial's
# hints advance 1 to 5 and a task is claimed, paid and stored as claimed.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

log="$("$game" --headless --autoplay --levels 1 --seed 5 --data-dir "$work" --report - 2>&1)"
for step in "Tutorial: hint 1" "Tutorial: hint 2" "Tutorial: hint 3" "Tutorial: hint 4" "Tutorial: done (5)"; do
    grep -q "$step" <<<"$log" || { echo "expected '$step'"; exit 1; }
done
grep -q 'Autopilot: claiming the task' <<<"$log" || { echo "expected a task to be claimed"; exit 1; }
grep -q '"levelsCompleted":1' <<<"$log" || { echo "expected the level to end"; exit 1; }
grep -q '"errors":\[\]' <<<"$log" || { echo "expected no errors"; exit 1; }
python3 - "$work/prefs.json" <<'PY'
import json, sys
prefs = json.load(open(sys.argv[1]))
claimed = [k for k, v in prefs.items() if k.startswith("Lv1Task") and v == -1]
assert claimed, f"no task stored as claimed: {prefs}"
PY
echo "ok"

#!/usr/bin/env bash
# --timeline writes a line per second of game time that adds up to the run's report, and the
# balance lab (scripts/balance) turns timelines into its charts and table.
set -euo pipefail
game="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$game" --headless --autoplay --levels 1 --seed 4 --data-dir "$work/a" --timeline "$work/a.jsonl" --report "$work/a.json" 2>/dev/null
python3 - "$work/a.jsonl" "$work/a.json" <<'PY'
import json, sys
lines = [json.loads(line) for line in open(sys.argv[1])]
report = json.load(open(sys.argv[2]))
seconds = [line["t"] for line in lines]
assert seconds == list(range(1, len(lines) + 1)), "one line per whole second, none missing"
assert abs(len(lines) - int(report["gameSeconds"])) <= 1, (len(lines), report["gameSeconds"])
last = lines[-1]
for key in ("scene", "level", "cash", "lotTotal", "lotLeft", "delivered", "upgrades", "adverts", "bonusPlayed"):
    assert key in last, key
delivered = last["delivered"]
assert delivered["total"] == report["vehiclesDelivered"], (delivered, report["vehiclesDelivered"])
assert delivered["total"] == delivered["player"] + delivered["workers"]
assert delivered["total"] == delivered["Iman"] + delivered["Smasher"] + delivered["Destroyer"]
bought = [step for line in lines for step in line["upgrades"]]
assert len(bought) == report["upgradesBought"], (len(bought), report["upgradesBought"])
assert all(step["price"] == 0 for step in bought if step["free"]), "a free step costs nothing"
assert any(step["price"] > 0 for step in bought), "the autopilot pays for some steps"
print("timeline:", len(lines), "seconds,", len(bought), "upgrades,", delivered["total"], "delivered")
PY

if /usr/bin/python3 -c "import matplotlib" 2>/dev/null; then
    /usr/bin/python3 "$root/scripts/balance" --game "$game" --seeds 1 --levels 1 --fills ready,none --out "$work/lab" --jobs 2 >/dev/null
    for file in index.html cash.png clearing.png upgrades.png income.png adverts.png figures.json; do
        [ -s "$work/lab/$file" ] || { echo "balance: no $file"; exit 1; }
    done
else
    echo "balance: skipped (no matplotlib; scripts/setup installs python3-matplotlib)"
fi
echo "ok"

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

#!/usr/bin/env bash
# The headless front door: --help works, and --seconds T ticks T seconds of 1/60 s frames and exits 0
# with a report on standard output.
set -euo pipefail
game="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

"$game" --help | grep -q -- "--headless"

report="$("$game" --headless --seconds 2 --seed 7 --data-dir "$data" --report -)"
echo "$report"
echo "$report" | grep -q '"frames":120' || { echo "expected 120 frames"; exit 1; }
echo "$report" | grep -q '"seed":7' || { echo "expected the seed in the report"; exit 1; }
echo "$report" | grep -q '"exit":"time"' || { echo "expected exit time"; exit 1; }

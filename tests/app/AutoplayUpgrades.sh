#!/usr/bin/env bash
# Level01 played by the autopilot with upgrades: with videos ready it buys and takes free steps at
# the upgrades pad and still clears the lot; without fill no free offer is ever shown (so no video
# is asked for) and the lot is cleared all the same.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

field() { python3 -c 'import json,sys; print(json.load(sys.stdin)[sys.argv[1]])' "$1"; }

# --levels 1: the run ends when the player moves on from the cleared lot (in about a minute).
for fill in ready none; do
    report="$("$game" --headless --autoplay --levels 1 --ads "$fill" --seconds 300 --seed 3 --data-dir "$work/$fill" --report - \
        2>"$work/$fill.log" | tail -n 1)"
    echo "$fill: $report"
    [ "$(echo "$report" | field lotLeft)" -eq 0 ] || { echo "$fill: expected the lot clear"; exit 1; }
    [ "$(echo "$report" | field upgradesBought)" -ge 1 ] || { echo "$fill: expected at least one upgrade"; exit 1; }
    [ "$(echo "$report" | field errors)" = "[]" ] || { echo "$fill: errors in the run"; exit 1; }
done

grep -q 'Autopilot: watching a video for a free upgrade' "$work/ready.log" || { echo "ready: expected a free upgrade"; exit 1; }
grep -q "ads: showing rewarded '" "$work/ready.log" || { echo "ready: expected a rewarded video shown"; exit 1; }
if grep -q 'watching a video' "$work/none.log"; then echo "none: a free offer was shown without fill"; exit 1; fi
if grep -q "ads: showing rewarded '" "$work/none.log"; then echo "none: a rewarded video was asked for without fill"; exit 1; fi
echo "ok"

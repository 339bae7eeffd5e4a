#!/usr/bin/env bash
# An autopilot run that cannot go on ends by itself: after 300 s of game time without a delivery,
# a purchase or a completed level it stops with "exit":"stuck", an error and a non-zero status.
# A scene whose lot is empty is no completed level.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

field() { python3 -c 'import json,sys; print(json.dumps(json.load(sys.stdin)[sys.argv[1]]))' "$1"; }

# run NAME ARGS...: runs the autopilot, keeps the report in $report and the status in $status.
run() {
    local name="$1"
    shift
    status=0
    "$game" --headless --autoplay --seed 5 --data-dir "$work/$name" --report "$work/$name.json" "$@" 2>"$work/$name.log" ||
        status=$?
    report="$(cat "$work/$name.json")"
    echo "$name: status $status: $report"
}

# 1. Level01 is cleared, but the game has no way on to a second level.
run two --levels 2
[ "$status" -eq 3 ] || { echo "expected status 3 for a stuck run, got $status"; exit 1; }
[ "$(echo "$report" | field exit)" = '"stuck"' ] || { echo "expected exit stuck"; exit 1; }
[ "$(echo "$report" | field levelsCompleted)" = 1 ] || { echo "expected Level01 counted once"; exit 1; }
echo "$report" | field errors | grep -q "nothing delivered, bought or completed for 300 s" ||
    { echo "expected the reason among the errors"; exit 1; }
seconds=$(echo "$report" | field gameSeconds)
python3 -c "import sys; s=float(sys.argv[1]); sys.exit(0 if 300 <= s <= 400 else 1)" "$seconds" ||
    { echo "expected the stop about 300 s after the last delivery, at $seconds s"; exit 1; }

# 2. A scene with an empty lot ends its level at once; that proves nothing and is not counted.
run empty --levels 1 --scene Level02b
[ "$status" -eq 3 ] || { echo "expected status 3, got $status"; exit 1; }
[ "$(echo "$report" | field levelsCompleted)" = 0 ] || { echo "expected the empty lot not counted"; exit 1; }
[ "$(echo "$report" | field lotTotal)" = 0 ] || { echo "expected an empty lot"; exit 1; }

#!/usr/bin/env bash
# An autopilot run that cannot go on ends by itself: after 300 s of game time without a delivery,
# a purchase or a completed level it stops with "exit":"stuck", an error and a non-zero status.
# (A level file with an empty lot is refused by the level reader, so no level can end at once.)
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

# 1. A scene with nothing to play: the staging scene has no lot, no pads and no machine.
run staging --levels 1 --scene Staging
[ "$status" -eq 3 ] || { echo "expected status 3 for a stuck run, got $status"; exit 1; }
[ "$(echo "$report" | field exit)" = '"stuck"' ] || { echo "expected exit stuck"; exit 1; }
[ "$(echo "$report" | field levelsCompleted)" = 0 ] || { echo "expected no completed level"; exit 1; }
grep -q "nothing delivered, bought or completed for 300 s" <<<"$(echo "$report" | field errors)" ||
    { echo "expected the reason among the errors"; exit 1; }
seconds=$(echo "$report" | field gameSeconds)
python3 -c "import sys; s=float(sys.argv[1]); sys.exit(0 if 300 <= s <= 301 else 1)" "$seconds" ||
    { echo "expected the stop 300 s in, at $seconds s"; exit 1; }

# 2. A real level plays on through the rotation: the watch never fires while levels are cleared.
run levels --levels 2
[ "$status" -eq 0 ] || { echo "expected status 0, got $status"; exit 1; }
[ "$(echo "$report" | field exit)" = '"done"' ] || { echo "expected exit done"; exit 1; }
[ "$(echo "$report" | field levelsCompleted)" = 2 ] || { echo "expected two levels"; exit 1; }
echo ok

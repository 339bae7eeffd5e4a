#!/usr/bin/env bash
# A long game under stress: the autopilot plays N levels (default 40: five times round the eight
# level scenes, with the bonus scenes between) with a flaky advert network, and the run must end
# with every level completed, no error line, no sanitizer report, no leak at exit (when the game is
# the build-sanitize one) and the live heap flat from level to level.
#
# The heap is sampled at each level's start (the report's heapAtLevelStart). The first rotation
# fills what fills once (each scene's meshes, templates and sounds are made on first use and kept),
# so each level from the third rotation on is set against the same scene one rotation before: a
# growth of more than 1 % per level between them fails.
#
#   tests/soak/Soak.sh GAME [--levels N] [--seed S]     (scripts/test --soak runs it on build-sanitize)
set -euo pipefail
game="$1"
shift
levels=40
seed=3
while [ $# -gt 0 ]; do
  case "$1" in
    --levels) levels="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    *) echo "usage: Soak.sh GAME [--levels N] [--seed S]" >&2; exit 2 ;;
  esac
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

set +e
"$game" --headless --autoplay --levels "$levels" --ads flaky --seed "$seed" --data-dir "$work/data" \
    --report "$work/report.json" 2>"$work/run.log"
status=$?
set -e
if grep -qE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$work/run.log"; then
  echo "soak: a sanitizer report:"
  grep -E -A30 "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$work/run.log" | head -80
  exit 1
fi
[ "$status" -eq 0 ] || { echo "soak: the game exited with $status"; tail -20 "$work/run.log"; exit 1; }
python3 - "$work/report.json" "$levels" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
levels = int(sys.argv[2])
ROTATION = 8  # the level scenes, in order (GameController::levelNames)
faults = []
if report["exit"] != "done" or report["levelsCompleted"] != levels:
    faults.append(f"the run ended '{report['exit']}' after {report['levelsCompleted']} of {levels} levels")
if report["errors"]:
    faults.append(f"error lines: {report['errors']}")
bonus_wanted = levels // 10
if report["bonusPlayed"] < bonus_wanted:
    faults.append(f"{report['bonusPlayed']} bonus scenes played, expected {bonus_wanted} or more")
heap = report["heapAtLevelStart"]
if len(heap) < min(levels, ROTATION):
    faults.append(f"{len(heap)} heap samples for {levels} levels")
print("soak: level  scene  live heap (bytes)  growth per level against the same scene a rotation before")
for i, bytes_ in enumerate(heap):
    line = f"soak: {i + 1:5}  {i % ROTATION:5}  {bytes_:17}"
    if i >= ROTATION:
        rate = (bytes_ / heap[i - ROTATION]) ** (1 / ROTATION) - 1
        line += f"  {100 * rate:+.2f} %"
        # The first rotation is the warm-up; from the third on the heap must hold.
        if i >= 2 * ROTATION and rate > 0.01:
            faults.append(f"level {i + 1}: the heap grew {100 * rate:.2f} % a level since level {i + 1 - ROTATION}")
    print(line)
print(f"soak: {report['levelsCompleted']} levels, {report['bonusPlayed']} bonus scenes, {report['gameSeconds']:.0f} s of "
      f"game time in {report['wallSeconds']:.0f} s, exit {report['exit']}")
for fault in faults:
    print(f"soak: FAULT: {fault}")
sys.exit(1 if faults else 0)
PY
echo "soak: ok"

#!/usr/bin/env bash
# Recorded runs play again exactly: an autopilot run (also one through three levels and a bonus
# scene) and a run steered by a scripted finger give
# the same report, the same preferences file (byte for byte) and the same checksums when
# replayed; a replay that is steered differently from its recording is caught in the second it
# leaves it; a broken recording and a data folder that already holds saves are refused.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

same_report() {  # the two reports agree on everything but the wall time
    python3 - "$1" "$2" <<'EOF'
import json, sys
a, b = (json.load(open(p)) for p in sys.argv[1:3])
for key in ("wallSeconds", "heapAtLevelStart"):  # the replayer holds its recording in memory
    a.pop(key); b.pop(key)
if a != b:
    for key in a:
        if a.get(key) != b.get(key): print(f"  {key}: {a.get(key)} != {b.get(key)}")
    sys.exit(1)
EOF
}

# 1. An autopilot run through the whole of Level01, with a video or two.
"$game" --headless --autoplay --levels 1 --seed 11 --data-dir "$work/a" --record "$work/auto.wlrun" \
    --report "$work/a.json" 2>/dev/null
"$game" --headless --replay "$work/auto.wlrun" --data-dir "$work/b" --report "$work/b.json" 2>/dev/null
same_report "$work/a.json" "$work/b.json" || { echo "autopilot: the replay's report differs"; exit 1; }
cmp "$work/a/prefs.json" "$work/b/prefs.json" || { echo "autopilot: the replay's preferences differ"; exit 1; }

# 1b. Three levels with a bonus scene between them: level changes and the bonus replay too.
"$game" --headless --autoplay --levels 3 --seed 5 --data-dir "$work/r" --record "$work/rotation.wlrun" \
    --report "$work/r.json" 2>/dev/null
grep -q '"bonusPlayed":1' "$work/r.json" || { echo "rotation: expected the run to cross a bonus scene"; exit 1; }
"$game" --headless --replay "$work/rotation.wlrun" --data-dir "$work/s" --report "$work/s.json" 2>/dev/null
same_report "$work/r.json" "$work/s.json" || { echo "rotation: the replay's report differs"; exit 1; }
cmp "$work/r/prefs.json" "$work/s/prefs.json" || { echo "rotation: the replay's preferences differ"; exit 1; }

# 2. A finger on the joystick: down, a drag right, held, up, down again and a drag up; written by
#    hand, then played (and recorded again) twice.
python3 - "$work/finger.wlrun" <<'EOF'
import json, sys
lines = [{"wrecklot": "run", "version": 1, "seed": 5, "prefs": "",
          "settings": {"autoplay": False, "ads": "ready", "scene": "", "adsCloseBySelf": True}},
         {"f": 0, "dt": 1 / 60}, {"f": 0, "in": "screen", "x": 540, "y": 960}]
def feed(frame, kind, x, y): lines.append({"f": frame, "in": kind, "id": 0, "x": x, "y": y})
feed(300, "down", 270, 300)
for i in range(1, 31): feed(300 + i, "move", 270 + 4 * i, 300)
feed(420, "up", 390, 300)
feed(450, "down", 270, 300)
for i in range(1, 31): feed(450 + i, "move", 270, 300 + 4 * i)
feed(600, "up", 270, 420)
lines.append({"f": 660, "end": "time"})
open(sys.argv[1], "w").write("".join(json.dumps(line) + "\n" for line in lines))
EOF
"$game" --headless --replay "$work/finger.wlrun" --data-dir "$work/c" --record "$work/c.wlrun" --report "$work/c.json" 2>/dev/null
"$game" --headless --replay "$work/c.wlrun" --data-dir "$work/d" --report "$work/d.json" 2>/dev/null
same_report "$work/c.json" "$work/d.json" || { echo "finger: the replay's report differs"; exit 1; }
cmp "$work/c/prefs.json" "$work/d/prefs.json" || { echo "finger: the replay's preferences differ"; exit 1; }
[ "$(grep -c '"sum"' "$work/c.wlrun")" -eq 11 ] || { echo "finger: expected a checksum a second"; exit 1; }
# The re-recording holds the same feeds at the same frames as the script.
python3 - "$work/finger.wlrun" "$work/c.wlrun" <<'EOF'
import json, sys
feeds = lambda path: [(l["f"], l["in"], l.get("x"), l.get("y")) for l in map(json.loads, open(path)) if "in" in l]
sys.exit(0 if feeds(sys.argv[1]) == feeds(sys.argv[2]) else 1)
EOF

# 3. The same recording with its first drag steered down instead of right (frames 301 to 330):
#    caught at the first checksum after it, frame 359 in second 5.
python3 - "$work/c.wlrun" "$work/steered.wlrun" <<'EOF'
import json, sys
out = []
for line in map(json.loads, open(sys.argv[1])):
    if line.get("in") == "move" and line["f"] < 420: line["y"] = 300 - (line["x"] - 270)
    out.append(line)
open(sys.argv[2], "w").write("".join(json.dumps(line) + "\n" for line in out))
EOF
set +e
"$game" --headless --replay "$work/steered.wlrun" --data-dir "$work/e" --report "$work/e.json" 2>"$work/e.log"
status=$?
set -e
[ "$status" -eq 4 ] || { echo "steered: expected exit status 4, got $status"; exit 1; }
grep -q '"exit":"diverged"' "$work/e.json" || { echo "steered: expected exit diverged"; exit 1; }
grep -q 'leaves its recording in second 5 (frame 359)' "$work/e.log" ||
    { echo "steered: expected the divergence in second 5"; grep replay "$work/e.log"; exit 1; }

# 4. Refusals: a file that is no recording, and saves that a replay would overwrite.
echo '{"not":"a recording"}' >"$work/bad.wlrun"
set +e
"$game" --headless --replay "$work/bad.wlrun" 2>"$work/bad.log"
status=$?
"$game" --headless --replay "$work/c.wlrun" --data-dir "$work/a" 2>"$work/busy.log"
busy=$?
set -e
[ "$status" -eq 2 ] && grep -q 'bad.wlrun:1: not a Wrecklot run recording' "$work/bad.log" ||
    { echo "bad: expected a refusal naming the file"; cat "$work/bad.log"; exit 1; }
[ "$busy" -eq 2 ] && grep -q 'already holds preferences' "$work/busy.log" ||
    { echo "busy: expected a refusal to overwrite saves"; cat "$work/busy.log"; exit 1; }
echo "ok"

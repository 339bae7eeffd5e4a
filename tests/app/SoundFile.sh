#!/usr/bin/env bash
# --audio-file: the mix written as it plays, checked as a player would hear it. A minute of the
# autopilot must sound its engine loop, each pick, each unload and each payment at the frames the
# log gives them, without clipping (tools/sound_events.py); the window writes the same file.
set -euo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$game" --headless --autoplay --seconds 60 --seed 5 --data-dir "$work/data" --audio-file "$work/run.wav" \
    --report "$work/run.json" 2>"$work/run.log"
python3 "$here/tools/sound_events.py" "$work/run.wav" "$work/run.log" "$work/run.json"

# A file that cannot be written stops the start with a message, before anything runs.
if "$game" --headless --seconds 1 --audio-file "$work/no/such/folder/x.wav" 2>"$work/bad.log"; then
    echo "expected a refusal for an unwritable --audio-file"
    exit 1
fi
grep -q -- "--audio-file: cannot write" "$work/bad.log" || { cat "$work/bad.log"; exit 1; }

if command -v xvfb-run >/dev/null; then
    # Other window tests start their X servers at the same time; a display taken between the
    # search and the start is tried again from another number.
    for attempt in 1 2 3; do
        rm -rf "$work/window"
        if xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x720x24" "$game" --window 270x480 --seconds 3 \
            --screenshot "$work/shot.png" --data-dir "$work/window" --audio-file "$work/window.wav" 2>"$work/window.log"; then
            break
        fi
        [ "$attempt" -lt 3 ] || { cat "$work/window.log"; exit 1; }
    done
    python3 - "$work/window.wav" <<'PY'
import sys, wave
with wave.open(sys.argv[1]) as w:
    seconds = w.getnframes() / w.getframerate()
    print(f"window: {seconds:.2f} s of sound, {w.getsampwidth() * 8}-bit, {w.getnchannels()} channels")
    sys.exit(0 if abs(seconds - 3) < 0.1 and w.getsampwidth() == 2 else 1)
PY
fi

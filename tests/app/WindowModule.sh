#!/usr/bin/env bash
# The window front end is a module loaded only for a window: a headless run maps none of SDL's
# libraries, and a program whose module is missing says so and stops (exit 2) instead of crashing.
set -euo pipefail
game="$1"
build="$(cd "$(dirname "$game")" && pwd)"
[ -f "$build/libwrecklot_window.so" ] || { echo "built without the window module: nothing to check"; exit 0; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# 1. Headless: no SDL (nor its audio and display libraries) in the process.
LD_DEBUG=libs "$game" --headless --seconds 0.1 --seed 1 --data-dir "$work/data1" 2>"$work/libs.txt" >/dev/null
if grep -q "libSDL2" "$work/libs.txt"; then
    echo "a headless run loaded SDL2"
    exit 1
fi

# 2. A program without its module refuses a window with a message, and runs headless as before.
mkdir -p "$work/bin"
cp "$game" "$work/bin/wrecklot"
status=0
"$work/bin/wrecklot" --window 540x960 --seconds 0.1 --data-dir "$work/data2" >/dev/null 2>"$work/err.txt" || status=$?
[ "$status" -eq 2 ] || { echo "expected exit 2 without the module, got $status"; cat "$work/err.txt"; exit 1; }
grep -q "the window front end cannot be loaded" "$work/err.txt" || { echo "no message about the module"; cat "$work/err.txt"; exit 1; }
"$work/bin/wrecklot" --headless --seconds 0.1 --seed 1 --data-dir "$work/data3" --report - >/dev/null
echo "ok"

#!/usr/bin/env bash
# The installed game stands on its own: `cmake --install` into a temporary prefix, and the installed
# program plays from its own share/wrecklot, even after the prefix has moved. The installed level
# is cut to a lot of 5, which no build-tree file has, so the report proves which data was read.
# --assets overrides the installed data; without any data the game says where it looked. The
# navmeshes installed with the data spare a fresh data folder the build, and are never written.
set -euo pipefail
game="$1"
build="$(cd "$(dirname "$game")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

field() { python3 -c 'import json,sys; print(json.load(sys.stdin)[sys.argv[1]])' "$1"; }
# cut FOLDER N: keeps the first N cars of FOLDER/levels/Level01.json.
cut() {
    python3 - "$1/levels/Level01.json" "$2" <<'PY'
import json, sys
path, keep = sys.argv[1], int(sys.argv[2])
level = json.load(open(path))
level["cars"] = level["cars"][:keep]
json.dump(level, open(path, "w"), indent=1)
PY
}
# play BINARY [ARGS...]: a short headless run; its report in $report, its log in $work/play.log.
play() {
    local binary="$1"
    shift
    report="$("$binary" --headless --seconds 5 --seed 1 --data-dir "$work/data-$RANDOM" --report - "$@" 2>"$work/play.log" | tail -n 1)"
    echo "$report"
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
[ -x "$work/prefix/bin/wrecklot" ] || { echo "expected bin/wrecklot"; exit 1; }
[ -f "$work/prefix/share/wrecklot/levels/Level01.json" ] || { echo "expected share/wrecklot/levels"; exit 1; }
ls "$work/prefix/share/wrecklot/navmesh/"*.navmesh >/dev/null || { echo "expected share/wrecklot/navmesh"; exit 1; }
cut "$work/prefix/share/wrecklot" 5

# 1. The installed program reads the installed data, not the build tree's.
play "$work/prefix/bin/wrecklot"
[ "$(echo "$report" | field lotTotal)" -eq 5 ] || { echo "expected the installed lot of 5"; exit 1; }
grep -q "assets: $work/prefix/share/wrecklot" "$work/play.log" || { cat "$work/play.log"; exit 1; }

# 2. A moved prefix still finds its data beside the program.
mv "$work/prefix" "$work/moved"
play "$work/moved/bin/wrecklot"
[ "$(echo "$report" | field lotTotal)" -eq 5 ] || { echo "expected the moved prefix's lot of 5"; exit 1; }

# 3. --assets DIR wins over the installed data.
cp -r "$work/moved/share/wrecklot" "$work/other"
cut "$work/other" 3
play "$work/moved/bin/wrecklot" --assets "$work/other"
[ "$(echo "$report" | field lotTotal)" -eq 3 ] || { echo "expected --assets' lot of 3"; exit 1; }

# 4. The installed game plays on from its prefix: a first launch (the consent accepted by the
#    autopilot's finger), the cut Level01 cleared and the next level loaded, nothing read from
#    the build tree.
report="$("$work/moved/bin/wrecklot" --headless --autoplay --levels 1 --seconds 600 --seed 2 --data-dir "$work/played" --report - 2>"$work/played.log" | tail -n 1)"
echo "$report"
[ "$(echo "$report" | field levelsCompleted)" -eq 1 ] || { echo "expected the installed Level01 completed"; exit 1; }
[ "$(echo "$report" | field lastScene)" -eq 1 ] || { echo "expected the next level scene stored"; exit 1; }
[ "$(echo "$report" | field errors)" = "[]" ] || { echo "errors in the installed run"; exit 1; }
grep -q 'ConsentCtrl: accepted' "$work/played.log" || { echo "expected the consent accepted"; exit 1; }
again="$("$work/moved/bin/wrecklot" --headless --seconds 6 --seed 2 --data-dir "$work/played" --report - 2>"$work/again.log" | tail -n 1)"
echo "$again"
[ "$(echo "$again" | field scene)" = "Level02b" ] || { echo "expected the installed Level02b next"; exit 1; }
if grep -q "$build" "$work/played.log" "$work/again.log"; then echo "the installed game read from the build tree"; exit 1; fi

# 5. A folder without the game's data is refused with its name.
mkdir "$work/empty"
if "$work/moved/bin/wrecklot" --headless --seconds 1 --assets "$work/empty" 2>"$work/refused.log"; then
    echo "expected --assets with no levels to be refused"
    exit 1
fi
grep -q "holds no levels/Level01.json" "$work/refused.log" || { cat "$work/refused.log"; exit 1; }

# 6. A fresh data folder's Level01 takes its navmesh from the installed data: nothing is built
#    into the data folder's cache, and the installed folder is left as it was.
installed="$(ls -l --time-style=full-iso "$work/moved/share/wrecklot/navmesh")"
fresh="$("$work/moved/bin/wrecklot" --headless --seconds 6 --seed 3 --data-dir "$work/fresh" --report - 2>"$work/fresh.log" | tail -n 1)"
[ "$(echo "$fresh" | field scene)" = "Level01" ] || { echo "expected Level01 on a fresh data folder: $fresh"; exit 1; }
if ls "$work/fresh/cache/navmesh/"*.navmesh >/dev/null 2>&1; then
    echo "a fresh data folder built a navmesh the installed data holds"
    exit 1
fi
[ "$(ls -l --time-style=full-iso "$work/moved/share/wrecklot/navmesh")" = "$installed" ] || { echo "the installed navmeshes changed"; exit 1; }

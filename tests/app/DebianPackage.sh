#!/usr/bin/env bash
# The .deb that CPack makes: the program and its data under /usr, the libraries it links and the
# font and GL driver it needs declared as dependencies, and a tree unpacked from it plays by itself.
set -euo pipefail
game="$1"
build="$(cd "$(dirname "$game")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
command -v dpkg-deb >/dev/null || { echo "dpkg-deb is missing (scripts/setup installs dpkg-dev)"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb="$(ls "$work"/out/wrecklot_*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for needed in libsdl2-2.0-0 libepoxy0 libbullet3 librecast1 libfmt libstdc++6 fonts-dejavu-core libgl1-mesa-dri; do
    grep -q "$needed" <<<"$depends" || { echo "expected $needed among the dependencies"; exit 1; }
done
contents="$(dpkg-deb -c "$deb")"
grep -q '\./usr/bin/wrecklot$' <<<"$contents" || { echo "expected /usr/bin/wrecklot"; exit 1; }
grep -q '\./usr/share/wrecklot/levels/Level01.json$' <<<"$contents" || { echo "expected the level data"; exit 1; }

# Unpacked anywhere, the program finds the packaged data beside itself.
dpkg-deb -x "$deb" "$work/root"
report="$("$work/root/usr/bin/wrecklot" --headless --seconds 5 --seed 2 --data-dir "$work/data" --report - 2>"$work/run.log" | tail -n 1)"
echo "$report"
grep -q "assets: $work/root/usr/share/wrecklot" "$work/run.log" || { cat "$work/run.log"; exit 1; }
grep -q '"lotTotal":30' <<<"$report" || { echo "expected the packaged Level01"; exit 1; }

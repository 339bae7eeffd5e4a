#!/usr/bin/env bash
# The advert options of the command line: --ads picks the simulated network's fill (a network
# without fill retries its loads after 2, 4, 8 ... s), --privacy-policy takes web addresses only.
set -euo pipefail
game="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

log="$("$game" --headless --seconds 20 --seed 7 --data-dir "$data" --report - 2>&1)"
grep -q 'ads: initialised' <<<"$log" || { echo "expected the advert network to start by default"; exit 1; }
grep -q 'ads: rewarded loaded' <<<"$log" || { echo "expected a rewarded video to load with the default fill"; exit 1; }
grep -q '"errors":\[\]' <<<"$log" || { echo "expected no errors"; exit 1; }

log="$("$game" --headless --seconds 20 --seed 7 --data-dir "$data" --ads none --privacy-policy https://wrecklot.example/privacy 2>&1)"
for retry in "retry 1 in 2 s" "retry 2 in 4 s" "retry 3 in 8 s"; do
    grep -q "rewarded load failed (no fill); $retry" <<<"$log" || { echo "expected '$retry' with --ads none"; exit 1; }
done
if grep -q 'no privacy policy address' <<<"$log"; then echo "the given privacy-policy address was lost"; exit 1; fi

for bad in "--ads sometimes" "--privacy-policy javascript:alert(1)"; do
    # shellcheck disable=SC2086
    if "$game" --headless --seconds 1 --data-dir "$data" $bad >/dev/null 2>&1; then
        echo "expected '$bad' to be refused"
        exit 1
    fi
done
echo "ok"

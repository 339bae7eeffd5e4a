#!/usr/bin/env bash
# Hostile data folders (deep, huge, out-of-range and planted files) never crash, stall or mislead the game.
set -euo pipefail
exec python3 "$(dirname "$0")/HostileData.py" "$1"

#!/usr/bin/env python3
"""The whole game on hostile data folders: each case plants a preferences file (or a link, a FIFO,
a folder in its place) and starts the autopilot on it. Every start must end normally within its
time, keep the planted file intact (moved aside when it cannot be read), and never touch anything
outside the data folder.

usage: HostileData.py GAME
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

DEEP = "[" * 100000 + "]" * 100000


def save_record(**members):
    record = {"lastLevel": 1, "junkCars": [], "pickedColors": [0] * 8, "destroyedColors": [0] * 8}
    record.update(members)
    return json.dumps(record, separators=(",", ":"))


# name, text of prefs.json, whether the game must refuse it (move it aside)
CASES = [
    ("deeply nested value", '{"cash": 5, "deep": ' + DEEP + "}", True),
    ("too large", '{"cash": 5, "pad": "' + "x" * (2 << 20) + '"}', True),
    ("many keys under the size bound", "{" + ",".join(f'"k{i}": {i}' for i in range(60000)) + "}", False),
    ("half a million keys", "{" + ",".join(f'"k{i}": {i}' for i in range(500000)) + "}", True),
    ("number beyond a double", '{"cash": 5, "far": 1e400}', True),
    ("not an object", "[1, 2, 3]", True),
    ("cut short", '{"cash": 5, "level', True),
    ("beyond 64 bits", '{"cash": 18446744073709551615, "level": -9223372036854775808}', False),
    ("deep save record", json.dumps({"cash": 5, "Wrecklot.dat": '{"lastLevel":1,"junkCars":' + DEEP + "}"}), False),
    ("extreme counters", json.dumps({"Wrecklot.dat": save_record(pickedColors=[2147483647] * 8,
                                                                   destroyedColors=[2147483647] * 8)}), False),
    ("negative counters", json.dumps({"Wrecklot.dat": save_record(destroyedColors=[-2147483648] * 8)}), False),
    ("foreign junk ids", json.dumps({"Wrecklot.dat": save_record(junkCars=[{"id": 2147483647, "isPlaced": True},
                                                                           {"id": -2147483648, "isPlaced": False}])}),
     False),
]


def run(game, data, seconds=3):
    return subprocess.run([game, "--headless", "--autoplay", "--seconds", str(seconds), "--seed", "3", "--data-dir", data,
                           "--report", "-"], capture_output=True, text=True, timeout=120)


def check(what, result):
    if result.returncode != 0:
        raise AssertionError(f"{what}: exit {result.returncode}: {result.stderr[-1500:]}")


def main():
    game = sys.argv[1]
    work = tempfile.mkdtemp(prefix="wrecklot-hostile-")
    try:
        for name, text, refused in CASES:
            data = os.path.join(work, name.replace(" ", "-"))
            os.makedirs(data)
            with open(os.path.join(data, "prefs.json"), "w") as f:
                f.write(text)
            check(name, run(game, data))
            aside = [n for n in os.listdir(data) if ".broken-" in n]
            if refused:
                if len(aside) != 1 or open(os.path.join(data, aside[0])).read() != text:
                    raise AssertionError(f"{name}: expected the file moved aside intact, found {os.listdir(data)}")
            elif aside:
                raise AssertionError(f"{name}: the file was refused ({aside})")
            with open(os.path.join(data, "prefs.json")) as f:
                json.load(f)  # the game's own file afterwards parses

        # Links, a FIFO and a folder where the files go: nothing outside is touched, nothing stalls.
        victim = os.path.join(work, "victim.json")
        with open(victim, "w") as f:
            f.write('{"cash": 666}')
        for name, plant in [("link as main file", lambda d: os.symlink(victim, os.path.join(d, "prefs.json"))),
                            ("link as temporary file", lambda d: os.symlink(victim, os.path.join(d, "prefs.json.tmp"))),
                            ("link as backup", lambda d: os.symlink(victim, os.path.join(d, "prefs.json.bak"))),
                            ("FIFO as main file", lambda d: os.mkfifo(os.path.join(d, "prefs.json"))),
                            ("folder as main file", lambda d: os.mkdir(os.path.join(d, "prefs.json")))]:
            data = os.path.join(work, name.replace(" ", "-"))
            os.makedirs(data)
            plant(data)
            check(name, run(game, data))
            check(name + ", again", run(game, data))
            if open(victim).read() != '{"cash": 666}':
                raise AssertionError(f"{name}: the file outside the data folder was written")
            if os.path.islink(os.path.join(data, "prefs.json")):
                raise AssertionError(f"{name}: the main file is still a link")
        print(f"HostileData: {len(CASES) + 5} hostile data folders, every start clean")
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

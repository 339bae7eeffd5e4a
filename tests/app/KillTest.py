#!/usr/bin/env python3
"""Kills the headless autopilot with SIGKILL again and again on one data folder and checks that no
kill loses a save.

Each round plays from where the last one stopped and dies at a seeded moment: most rounds die
inside a save, at the entry of one of its system calls (strace injects the kill: writing the
temporary file, its fsync, the backup link, the rename over the main file, the folder's fsync);
the rest die at a random instant. A probe run (no frames) then starts on the folder, as the next
launch would, and its preferences file is read back. After every round:
  - the probe starts cleanly: no error, nothing moved aside, no temporary file left behind;
  - prefs.json parses as a JSON object;
  - the state it holds is the newest complete one the killed run wrote (traced rounds);
  - the level never goes back;
  - cash never goes back by more than the upgrades that were kept cost;
  - no bought upgrade keeps its price: a save that raises an upgrade level also stores the cash
    paid for it (the purchase's cash change, not the older cash of an earlier save).

usage: KillTest.py GAME [--kills N] [--seed S]   (KILL_TEST_KILLS sets the default of N: 50)
"""

import argparse
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# Every stored upgrade level the autopilot can raise by buying (the magnet machine's capacity is
# held by the machine itself).
UPGRADE_KEYS = [
    "forkLiftCapacity", "forkLiftSpeed", "bigforkLiftCapacity", "bigforkLiftSpeed", "shredTruckFuel",
    "shredTruckGrind", "shredTruckEarnings", "machineImanSpeed", "machineImanEarnings", "machineSmasherSpeed",
    "machineSmasherEarnings", "machineDestroyerSpeed", "machineDestroyerEarnings", "levelWorkersCapacity",
    "levelWorkersSpeed",
]
# Where a traced round may die, and about how many of those calls a round makes per game second
# (measured on Level01; the early seconds save more often).
INJECT_AT = [("write", 1.0), ("fsync", 0.37), ("linkat", 0.18), ("renameat", 0.36)]
TRACED = "openat,write,fsync,linkat,renameat,unlinkat"
BOUGHT = re.compile(r"bought an upgrade for \$(\d+)")


class Failure(Exception):
    pass


def hexstring(text):
    """A string strace printed with -xx ("\\x70\\x72...") as bytes."""
    return bytes.fromhex(text.replace("\\x", ""))


def parse_trace(path):
    """The contents the run committed over prefs.json, in order, and the complete temporary file it
    left if it died before that file's rename."""
    open_files = {}  # fd -> [name, bytes]: each file the run created, by the descriptor it got
    committed = []
    renamed = set()
    pending = None
    call = re.compile(r'^(\w+)\((.*)\)\s+=\s+(-?\d+|\?)')
    for line in open(path, encoding="ascii", errors="replace"):
        m = call.match(line)
        if not m:
            continue
        name, args, result = m.groups()
        strings = [hexstring(s) for s in re.findall(r'"((?:\\x[0-9a-f]{2})*)"', args)]
        if name == "openat" and "O_EXCL" in args and result != "?" and int(result) >= 0:
            open_files[int(result)] = [strings[0].decode(), b""]
        elif name == "write" and result != "?" and int(result) > 0:
            fd = int(args.split(",", 1)[0])
            if fd in open_files:
                open_files[fd][1] += strings[0][: int(result)]
        elif name == "renameat" and result == "0" and len(strings) == 2 and strings[1] == b"prefs.json":
            source = strings[0].decode()
            renamed.add(source)
            committed.extend(text for n, text in open_files.values() if n == source)
    # A temporary file written whole but never renamed: the kill came in between. Whole means it
    # parses, fsynced or not (a kill, unlike a power cut, leaves the written bytes in place).
    for name, text in [(n, t) for n, t in open_files.values()]:
        if name.startswith("prefs.json.tmp") and name not in renamed:
            try:
                json.loads(text)
                pending = text
            except ValueError:
                pass
    return [json.loads(t) for t in committed], (json.loads(pending) if pending is not None else None)


def upgrades(state):
    return sum(int(state.get(k, 0)) for k in UPGRADE_KEYS)


def kill_children(pid):
    """SIGKILL for the process under strace (strace's own child), or the process itself."""
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as f:
            children = [int(c) for c in f.read().split()]
    except OSError:
        children = []
    for child in children or [pid]:
        try:
            os.kill(child, signal.SIGKILL)
        except ProcessLookupError:
            pass


def run_round(game, data, rng, round_seed, use_strace, work):
    seconds = rng.randint(20, 120)
    command = [game, "--headless", "--autoplay", "--ads", "none", "--seed", str(round_seed), "--seconds", str(seconds),
               "--data-dir", data]
    trace = os.path.join(work, "trace.log")
    log = os.path.join(work, "stderr.log")
    traced = use_strace and rng.random() < 0.8
    if traced:
        syscall, rate = rng.choice(INJECT_AT)
        when = rng.randint(1, max(1, int(rate * seconds)))
        command = ["strace", "-qq", "-xx", "-s", "4000000", "-e", f"trace={TRACED}",
                   "-e", f"inject={syscall}:signal=KILL:when={when}", "-o", trace] + command
        where = f"{syscall} #{when}"
    else:
        where = "a random instant"
    env = dict(os.environ)
    if traced:
        # LeakSanitizer cannot work under ptrace; a sanitizer build still checks everything else here,
        # and its leaks in the untraced rounds and the probes.
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    with open(log, "wb") as err:
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=err, env=env)
        if traced:
            process.wait(timeout=120)
        else:
            time.sleep(rng.uniform(0.0, 0.002 * seconds))  # a round takes about 2.5 ms per game second
            kill_children(process.pid)
            process.wait(timeout=120)
    killed = process.returncode in (-signal.SIGKILL, 128 + signal.SIGKILL)
    if not killed and process.returncode != 0:
        raise Failure(f"the run exited with {process.returncode} before its kill ({where})")
    with open(log, encoding="utf-8", errors="replace") as f:
        prices = [int(p) for p in BOUGHT.findall(f.read())]
    history = parse_trace(trace) if traced else None
    return killed, where, prices, history


def probe(game, data):
    """Starts the game on the folder as the next launch would, with no frames, and reads back its file."""
    result = subprocess.run([game, "--headless", "--seconds", "0", "--data-dir", data, "--report", "-"],
                            capture_output=True, text=True, timeout=60)
    if result.returncode != 0:
        raise Failure(f"the restart exited with {result.returncode}: {result.stderr[-2000:]}")
    report = json.loads(result.stdout.strip().splitlines()[-1])
    if report["errors"]:
        raise Failure(f"the restart logged errors: {report['errors']}")
    names = os.listdir(data)
    leftovers = [n for n in names if ".broken-" in n or ".tmp" in n]
    if leftovers:
        raise Failure(f"the restart left {leftovers} in the data folder")
    path = os.path.join(data, "prefs.json")
    if not os.path.exists(path):
        return None  # nothing saved yet
    with open(path, encoding="utf-8") as f:
        state = json.load(f)
    if not isinstance(state, dict):
        raise Failure("prefs.json is not a JSON object")
    return state


def unpaid_purchases(states):
    """Saves that raise an upgrade level but keep the cash of the save before: the purchase's cash
    change was not stored with it, so a kill before the next cash save keeps the price."""
    found = []
    for before, after in zip(states, states[1:]):
        if upgrades(after) > upgrades(before) and after.get("cash", 0) == before.get("cash", 0):
            found.append(f"cash {after.get('cash', 0)} stayed while the upgrade levels rose from "
                         f"{upgrades(before)} to {upgrades(after)}")
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("--kills", type=int, default=int(os.environ.get("KILL_TEST_KILLS", "50")))
    parser.add_argument("--seed", type=int, default=int(os.environ.get("KILL_TEST_SEED", "1")))
    args = parser.parse_args()
    rng = random.Random(args.seed)
    use_strace = shutil.which("strace") is not None
    if use_strace:
        check = subprocess.run(["strace", "-qq", "-o", os.devnull, "true"], capture_output=True)
        use_strace = check.returncode == 0
    if not use_strace:
        print("KillTest: strace is missing or cannot trace here; every kill comes at a random instant")

    work = tempfile.mkdtemp(prefix="wrecklot-kill-")
    data = os.path.join(work, "data")
    kills = rounds = traced = saves_seen = 0
    started = time.time()
    try:
        previous = {}
        while kills < args.kills:
            rounds += 1
            round_seed = rng.randrange(1 << 31)
            where = "?"
            try:
                killed, where, prices, history = run_round(args.game, data, rng, round_seed, use_strace, work)
                state = probe(args.game, data)
                if state is None:
                    if previous:
                        raise Failure("prefs.json is gone")
                    state = {}
                if history is not None:
                    traced += 1
                    committed, pending = history
                    saves_seen += len(committed)
                    newest = pending if pending is not None else (committed[-1] if committed else None)
                    if newest is not None and state != newest:
                        raise Failure(f"the restart holds {state}, not the newest complete save {newest}")
                    unpaid = unpaid_purchases([previous] + committed + ([pending] if pending is not None else []))
                    if unpaid:
                        raise Failure(f"an upgrade was saved without its price: {unpaid[0]}")
                if state.get("level", 1) < previous.get("level", 1):
                    raise Failure(f"the level went back from {previous.get('level', 1)} to {state.get('level', 1)}")
                kept = upgrades(state) - upgrades(previous)
                paid = sum(prices[: max(kept, 0)])
                if state.get("cash", 0) < previous.get("cash", 0) - paid:
                    raise Failure(f"cash went back from {previous.get('cash', 0)} to {state.get('cash', 0)}, "
                                  f"more than the {paid} the kept upgrades cost")
            except Failure as failure:
                print(f"KillTest: round {rounds} (seed {args.seed}, round seed {round_seed}, killed at {where}): {failure}")
                print(f"KillTest: the data folder is kept in {work}")
                work = None
                return 1
            kills += killed
            previous = state
        elapsed = time.time() - started
        print(f"KillTest: {kills} kills in {rounds} rounds ({traced} inside saves by strace, {saves_seen} saves "
              f"checked), {rounds} restarts, 0 losses; level {previous.get('level', 1)}, cash "
              f"{previous.get('cash', 0)}, {upgrades(previous)} upgrade steps; {elapsed:.1f} s")
        return 0
    finally:
        if work:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

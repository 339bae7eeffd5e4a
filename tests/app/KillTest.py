#!/usr/bin/env python3
"""Kills the headless autopilot with SIGKILL again and again on one data folder and checks that no
kill loses a save.

The rounds play one game on one folder, each from where the last one stopped, and the kills are
paced so that the game advances through --levels levels (2 here; 12 for the long run) while they
are spread over it (a game that gets past its last level ends, and the next kills play a new game on
a new folder), and a share of them (--phases) is aimed at a level's end whatever the pace. Each round dies at a seeded moment of one of these kinds:
  - inside a save: strace kills the game at the entry of one of the save's system calls (the
    write of the temporary file, its fsync, the backup link, the rename over the main file, the
    folder's fsync). The game is deterministic, so a write is aimed at a save's own write by a
    dry run on a copy of the folder that counts the writes before it (the log's lines are writes
    too); where each kill landed is read back from the trace;
  - during a level change, inside a bonus scene, on the way back from it: the game's log is read
    as it runs and the kill comes at a seeded delay after the line that opens the phase
    ("Autopilot: travelling/on to the next level", "Autopilot: taking the bonus level",
    "Bonus: completed");
  - at a random instant.
A probe run (no frames) then starts on the folder, as the next launch would, and its file is read
back; when the lot may have changed a second probe on a copy loads the level and reports its lot.
After every round:
  - the probe starts cleanly: no error, nothing moved aside, no temporary file left behind;
  - prefs.json parses as a JSON object;
  - the state it holds is the newest complete one the killed run wrote (traced rounds);
  - the level never goes back, and "lastScene" follows it round the rotation;
  - the lot comes back as the save record stores it (the record's level: its cars still placed;
    another level: a whole new lot);
  - cash never goes back by more than the upgrades that were kept cost, and holds at least the
    cash of the killed run's last completed autosave less what it spent after it;
  - no bought upgrade keeps its price: a save that raises an upgrade level also stores the cash
    paid for it (the purchase's cash change, not the older cash of an earlier save).
A fault is counted by its kind and the rounds go on (the first faulty folder is kept); the test
fails if any was found.

usage: KillTest.py GAME [--kills N] [--levels L] [--phases P] [--seed S]
       (or KILL_TEST_KILLS, KILL_TEST_LEVELS, KILL_TEST_PHASES, KILL_TEST_SEED)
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
import threading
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
# (measured on Level01; the early seconds save more often). Writes count the save's own only.
INJECT_AT = [("write", 0.35), ("fsync", 0.37), ("linkat", 0.18), ("renameat", 0.36)]
TRACED = "openat,write,fsync,linkat,renameat,unlinkat"
# Every upgrade step the game makes, paid or granted (for a video, a free hire).
STEP = re.compile(r"Upgrade: \w+ to -?\d+ \((free|paid) (-?\d+)\)")
FRAME = re.compile(r"^\[\w+\] \[frame (\d+)\] ")
AUTOSAVE = re.compile(r"Autosave: cash (-?\d+)")
TRAVEL = re.compile(r"Autopilot: (travelling to the next level|on to the next level)")
ROTATION = 8  # the level scenes, in order; "lastScene" is the level's place among them
# The phases a kill can be aimed at: the log line that opens it and the seeded delay after it, in
# game seconds (the scene load follows the travel tap; a bonus scene lasts some 20 to 60 s).
PHASES = {
    "level change": (re.compile(r"Autopilot: leaving the level at"), (0.0, 6.0)),  # the travel comes some 3 s later
    "bonus scene": (re.compile(r"Autopilot: taking the bonus level"), (1.0, 25.0)),
    "back from bonus": (re.compile(r"Bonus: completed at"), (0.0, 6.0)),
}


class Failure(Exception):
    def __init__(self, kind, message):
        super().__init__(message)
        self.kind = kind


def hexstring(text):
    """A string strace printed with -xx ("\\x70\\x72...") as bytes."""
    return bytes.fromhex(text.replace("\\x", ""))


CALL = re.compile(r'^(\w+)\((.*)\)\s+=\s+(-?\d+|\?)')


def parse_trace(path):
    """The contents the run committed over prefs.json, in order, the complete temporary file it
    left if it died before that file's rename, and where the kill landed: the call it came at,
    "(save)" when that call was part of a save."""
    open_files = {}  # fd -> [name, bytes]: each file the run created, by the descriptor it got
    committed = []
    renamed = set()
    pending = None
    last = None
    for line in open(path, encoding="ascii", errors="replace"):
        m = CALL.match(line)
        if not m:
            continue
        name, args, result = m.groups()
        last = (name, args)
        strings = [hexstring(t) for t in re.findall(r'"((?:\\x[0-9a-f]{2})*)"', args)]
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
    landed = "nowhere"
    if last:
        name, args = last
        in_save = name in ("fsync", "linkat", "renameat") or (name == "write" and int(args.split(",", 1)[0]) in open_files)
        landed = f"{name} ({'save' if in_save else 'not a save'})"
    return [json.loads(t) for t in committed], (json.loads(pending) if pending is not None else None), landed


def save_write_index(command, data, work, nth):
    """The number of the call, among all of the run's writes, that is the nth write of a save's
    temporary file: a dry run of the same command on a copy of the folder counts them (the run is
    deterministic), stopped once it gets there. None when the run makes fewer."""
    copy = os.path.join(work, "dry")
    shutil.rmtree(copy, ignore_errors=True)
    if os.path.exists(data):
        shutil.copytree(data, copy)
    dry = [copy if part == data else part for part in command]
    fifo = os.path.join(work, "dry.fifo")
    if not os.path.exists(fifo):
        os.mkfifo(fifo)
    process = subprocess.Popen(["strace", "-qq", "-s", "0", "-e", "trace=openat,write", "-o", fifo] + dry,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    temporary, writes, saves, found = set(), 0, 0, None
    with open(fifo, encoding="ascii", errors="replace") as trace:
        for line in trace:
            m = CALL.match(line)
            if not m or found is not None:
                continue
            name, args, result = m.groups()
            if name == "openat" and "O_EXCL" in args and result != "?" and int(result) >= 0:
                temporary.add(int(result))
            elif name == "write":
                writes += 1
                if int(args.split(",", 1)[0]) in temporary:
                    saves += 1
                    if saves == nth:
                        found = writes
                        kill_children(process.pid)
    process.wait(timeout=300)
    return found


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


def game_command(game, data, round_seed, seconds):
    return [game, "--headless", "--autoplay", "--ads", "ready", "--seed", str(round_seed), "--seconds", str(seconds),
            "--data-dir", data]


def sanitizer_env(traced):
    env = dict(os.environ)
    if traced:
        # LeakSanitizer cannot work under ptrace; a sanitizer build still checks everything else here,
        # and its leaks in the untraced rounds and the probes.
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    return env


def round_seconds(rng):
    return rng.randint(20, 120)


def save_round(game, data, rng, round_seed, work):
    """Dies inside a save: strace kills at the entry of a seeded save call."""
    seconds = round_seconds(rng)
    command = game_command(game, data, round_seed, seconds)
    syscall, rate = rng.choice(INJECT_AT)
    # Aimed at the round's first 30 s (after the boot's 5 s), where a level saves most often.
    nth = rng.randint(1, max(1, int(rate * (min(seconds, 30) - 5))))
    when = save_write_index(command, data, work, nth) if syscall == "write" else nth
    trace = os.path.join(work, "trace.log")
    log = os.path.join(work, "stderr.log")
    if os.path.exists(trace):
        os.remove(trace)
    # strace counts up to 65535; a run with fewer saves than aimed at runs out its time.
    inject = ["-e", f"inject={syscall}:signal=KILL:when={when}"] if when is not None and when <= 65535 else []
    traced = ["strace", "-qq", "-xx", "-s", "4000000", "-e", f"trace={TRACED}"] + inject + ["-o", trace] + command
    with open(log, "wb") as err:
        process = subprocess.Popen(traced, stdout=subprocess.DEVNULL, stderr=err, env=sanitizer_env(True))
        process.wait(timeout=300)
    with open(log, encoding="utf-8", errors="replace") as f:
        lines = f.read().splitlines()
    committed, pending, landed = parse_trace(trace)
    label = f"inside a save ({landed.split(' ')[0]})" if landed.endswith("(save)") else f"strace, outside a save ({landed})"
    return process.returncode, f"{syscall} #{nth}, landed at {landed}", label, lines, (committed, pending)


def watched_round(game, data, rng, round_seed, work, phase):
    """Dies during `phase` (a seeded delay after its opening line), or at a random instant (phase
    None). The log is read as the game writes it."""
    seconds = round_seconds(rng) if phase is None else 1500
    command = game_command(game, data, round_seed, seconds)
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=sanitizer_env(False))
    started = time.monotonic()
    lines = []
    if phase is None:
        # A round takes some 10 ms per game second here; the kill comes anywhere in it.
        timer = threading.Timer(rng.uniform(0.0, 0.01 * seconds), kill_children, (process.pid,))
        timer.start()
        where = "random instant"
    else:
        pattern, (low, high) = PHASES[phase]
        delay = rng.uniform(low, high)
        timer = None
        where = f"{phase} (+{delay:.1f} s)"
    frame = 0
    for raw in process.stderr:
        line = raw.decode("utf-8", errors="replace").rstrip("\n")
        lines.append(line)
        m = FRAME.match(line)
        if m:
            frame = int(m.group(1))
        if timer is None and phase != "level change" and TRAVEL.search(line):
            # No bonus before this level's end: the kill comes at the level change instead, so a
            # round never plays on through more than one level.
            phase = "level change"
            pattern, (low, high) = PHASES[phase]
            delay = rng.uniform(low, high)
            where = f"{phase} (+{delay:.1f} s)"
        if timer is None and pattern.search(line):
            # Wall time per frame so far, so the delay in game seconds lands where it should.
            per_frame = (time.monotonic() - started) / max(frame, 1)
            timer = threading.Timer(delay * 60 * per_frame, kill_children, (process.pid,))
            timer.start()
    process.wait(timeout=300)
    if timer:
        timer.cancel()
    return process.returncode, where, phase or "random instant", lines, None


def probe(game, data):
    """Starts the game on the folder as the next launch would, with no frames, and reads back its file."""
    result = subprocess.run([game, "--headless", "--seconds", "0", "--data-dir", data, "--report", "-"],
                            capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        raise Failure("unclean start", f"the restart exited with {result.returncode}: {result.stderr[-2000:]}")
    report = json.loads(result.stdout.strip().splitlines()[-1])
    if report["errors"]:
        raise Failure("unclean start", f"the restart logged errors: {report['errors']}")
    names = os.listdir(data)
    leftovers = [n for n in names if ".broken-" in n or ".tmp" in n]
    if leftovers:
        raise Failure("unclean start", f"the restart left {leftovers} in the data folder")
    path = os.path.join(data, "prefs.json")
    if not os.path.exists(path):
        return None  # nothing saved yet
    with open(path, encoding="utf-8") as f:
        try:
            state = json.load(f)
        except ValueError as error:
            raise Failure("unreadable file", f"prefs.json does not parse: {error}")
    if not isinstance(state, dict):
        raise Failure("unreadable file", "prefs.json is not a JSON object")
    return state


def record(state):
    try:
        return json.loads(state.get("Wrecklot.dat", "{}"))
    except ValueError:
        raise Failure("unreadable file", "the save record does not parse")


def check_lot(game, data, work, state):
    """Loads the stored level on a copy of the folder (no autopilot, nothing moves) and compares its
    lot with the save record: the record's own level keeps the cars it marks placed; any other level
    starts a whole lot."""
    copy = os.path.join(work, "lot")
    shutil.rmtree(copy, ignore_errors=True)
    shutil.copytree(data, copy)
    result = subprocess.run([game, "--headless", "--seconds", "5", "--data-dir", copy, "--report", "-"],
                            capture_output=True, text=True, timeout=120)
    report = json.loads(result.stdout.strip().splitlines()[-1])
    saved = record(state)
    level = state.get("level", 1)
    if report["lotTotal"] <= 0:
        raise Failure("lot", f"the restart shows no lot (scene {report['scene']})")
    if saved.get("lastLevel") == level and saved.get("junkCars"):
        placed = sum(1 for car in saved["junkCars"] if car.get("isPlaced"))
        if report["lotLeft"] != placed:
            raise Failure("lot", f"the record keeps {placed} cars of level {level}, the restart shows {report['lotLeft']}")
    elif report["lotLeft"] != report["lotTotal"]:
        raise Failure("lot", f"level {level} has no stored lot, yet the restart shows {report['lotLeft']} of "
                             f"{report['lotTotal']} cars")


def last_autosave(lines):
    """The cash of the killed run's last autosave that reached the end of its frame (a later frame
    logged), and what the run spent after it."""
    cash, spent, frame_of_save, last_frame = None, 0, -1, -1
    saves = []
    for line in lines:
        m = FRAME.match(line)
        if m:
            last_frame = int(m.group(1))
        a = AUTOSAVE.search(line)
        if a:
            saves.append((last_frame, int(a.group(1)), len(saves)))
    done = [entry for entry in saves if entry[0] < last_frame]
    if not done:
        return None, 0
    frame_of_save, cash, _ = done[-1]
    after = False
    for line in lines:
        m = FRAME.match(line)
        if m and int(m.group(1)) > frame_of_save:
            after = True
        b = STEP.search(line)
        if b and after:
            spent += int(b.group(2))
    return cash, spent


def unpaid_purchases(states, granted):
    """Saves that raise an upgrade level but keep the cash of the save before: the purchase's cash
    change was not stored with it, so a kill before the next cash save keeps the price. Steps the
    game granted (`granted` of them in the run: for a video, a free hire) cost nothing."""
    found = []
    for before, after in zip(states, states[1:]):
        rise = upgrades(after) - upgrades(before)
        if rise > 0 and after.get("cash", 0) == before.get("cash", 0):
            if granted >= rise:
                granted -= rise
                continue
            found.append(f"cash {after.get('cash', 0)} stayed while the upgrade levels rose from "
                         f"{upgrades(before)} to {upgrades(after)}")
    return found


def check_round(game, data, work, previous, killed, lines, history, rng):
    state = probe(game, data)
    if state is None:
        if previous:
            raise Failure("lost file", "prefs.json is gone")
        return {}
    granted = sum(1 for kind, paid in STEP.findall("\n".join(lines)) if kind == "free" or int(paid) == 0)
    if history is not None:
        committed, pending = history
        newest = pending if pending is not None else (committed[-1] if committed else None)
        if newest is not None and state != newest:
            raise Failure("not the newest save", f"the restart holds {state}, not the newest complete save {newest}")
        unpaid = unpaid_purchases([previous] + committed + ([pending] if pending is not None else []), granted)
        if unpaid:
            raise Failure("upgrade kept its price", f"an upgrade was saved without its price: {unpaid[0]}")
    level, before = state.get("level", 1), previous.get("level", 1)
    if level < before:
        raise Failure("level went back", f"the level went back from {before} to {level}")
    if state.get("lastScene", 0) != (level - 1) % ROTATION:
        raise Failure("scene went back", f"level {level} with lastScene {state.get('lastScene', 0)}")
    steps = STEP.findall("\n".join(lines))
    prices = [int(paid) for kind, paid in steps]
    kept = upgrades(state) - upgrades(previous)
    paid = sum(prices[: max(kept, 0)])
    if state.get("cash", 0) < previous.get("cash", 0) - paid:
        raise Failure("cash went back", f"cash went back from {previous.get('cash', 0)} to {state.get('cash', 0)}, "
                                        f"more than the {paid} the kept upgrades cost")
    autosaved, spent = last_autosave(lines)
    if killed and autosaved is not None and state.get("cash", 0) < autosaved - spent:
        raise Failure("cash lost", f"the restart holds cash {state.get('cash', 0)}; the last autosave stored "
                                   f"{autosaved} and {spent} was spent after it")
    if level != before or state.get("Wrecklot.dat") != previous.get("Wrecklot.dat"):
        check_lot(game, data, work, state)
    return state


TIMES = {}

FAULT_KINDS = ["unclean start", "unreadable file", "lost file", "not the newest save", "upgrade kept its price",
               "level went back", "scene went back", "lot", "cash went back", "cash lost", "run failed"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("--kills", type=int, default=int(os.environ.get("KILL_TEST_KILLS", "50")))
    parser.add_argument("--levels", type=int, default=int(os.environ.get("KILL_TEST_LEVELS", "2")))
    parser.add_argument("--seed", type=int, default=int(os.environ.get("KILL_TEST_SEED", "1")))
    # The share of the rounds aimed at a level's end (a level change, a bonus scene, the way back)
    # beyond those the pace needs: each of those rounds plays a whole level first.
    parser.add_argument("--phases", type=float, default=float(os.environ.get("KILL_TEST_PHASES", "0.05")))
    args = parser.parse_args()
    rng = random.Random(args.seed)
    use_strace = shutil.which("strace") is not None
    if use_strace:
        check = subprocess.run(["strace", "-qq", "-o", os.devnull, "true"], capture_output=True)
        use_strace = check.returncode == 0
    if not use_strace:
        print("KillTest: strace is missing or cannot trace here; no kill is aimed inside a save")

    work = tempfile.mkdtemp(prefix="wrecklot-kill-")
    data = os.path.join(work, "data")
    kept_folder = None
    kills = rounds = stuck = saves_seen = 0
    games = 1
    faults = {kind: 0 for kind in FAULT_KINDS}
    phases = {}
    started = time.time()
    try:
        previous = {}
        while kills < args.kills:
            rounds += 1
            round_seed = rng.randrange(1 << 31)
            # The kills are spread over the levels: behind the pace, a round plays on to a level's
            # end and dies there; on it, it dies inside the level (in a save, or anywhere). A later
            # game plays at its own pace.
            due = 1 + (args.levels - 1) * (kills + 1) // args.kills if games == 1 else 1
            # A share of the rounds dies at a level's end whatever the pace.
            if previous.get("level", 1) < due or rng.random() < args.phases:
                kind = rng.choices(list(PHASES), weights=[4, 3, 3])[0]
            else:
                kind = "save" if use_strace and rng.random() < 0.8 else None
            where = "?"
            round_start = time.time()
            try:
                if kind == "save":
                    status, where, label, lines, history = save_round(args.game, data, rng, round_seed, work)
                else:
                    status, where, label, lines, history = watched_round(args.game, data, rng, round_seed, work, kind)
                killed = status in (-signal.SIGKILL, 128 + signal.SIGKILL)
                if status == 3:
                    stuck += 1  # the autopilot gave up on its lot: a round like any other
                elif not killed and status != 0:
                    raise Failure("run failed", f"the run exited with {status} before its kill ({where})")
                if history is not None:
                    saves_seen += len(history[0])
                previous = check_round(args.game, data, work, previous, killed, lines, history, rng)
            except Failure as failure:
                faults[failure.kind] += 1
                print(f"KillTest: round {rounds} (seed {args.seed}, round seed {round_seed}, killed at {where}): "
                      f"{failure.kind}: {failure}")
                if kept_folder is None:
                    kept_folder = os.path.join(tempfile.gettempdir(), f"wrecklot-kill-fault-{os.getpid()}")
                    shutil.copytree(data, kept_folder)
                    print(f"KillTest: the data folder is kept in {kept_folder}")
                state = probe(args.game, data) if os.path.exists(data) else None
                previous = state or previous
                killed = False
            TIMES[kind or "random"] = TIMES.get(kind or "random", 0) + time.time() - round_start
            if previous.get("level", 1) > args.levels:
                # The game is through its levels: the next kills go to a new game on a new folder,
                # so they stay spread over the levels asked for instead of running on ahead.
                games += 1
                shutil.rmtree(data, ignore_errors=True)
                previous = {}
            if killed:
                kills += 1
                phases[label] = phases.get(label, 0) + 1
                if kills % 100 == 0:
                    print(f"KillTest: {kills} kills, {rounds} rounds, level {previous.get('level', 1)}, "
                          f"{sum(faults.values())} faults, {time.time() - started:.0f} s; "
                          + ", ".join(f"{name} {count}" for name, count in sorted(phases.items())), flush=True)
        elapsed = time.time() - started
        lost = sum(faults.values())
        print(f"KillTest: {kills} kills in {rounds} rounds over {games} games of {args.levels} levels, "
              f"{rounds} restarts, {saves_seen} saves checked, "
              f"{stuck} rounds where the autopilot gave up; level {previous.get('level', 1)}, cash "
              f"{previous.get('cash', 0)}, {upgrades(previous)} upgrade steps; {elapsed:.1f} s")
        print("KillTest: kills by phase: " + ", ".join(f"{name} {count}" for name, count in sorted(phases.items())))
        print("KillTest: wall seconds by round kind: " + ", ".join(f"{k} {v:.0f}" for k, v in TIMES.items()))
        print("KillTest: losses by kind: " + ", ".join(f"{kind} {count}" for kind, count in faults.items()))
        return 1 if lost else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

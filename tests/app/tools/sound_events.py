#!/usr/bin/env python3
"""Listens to a run's --audio-file against its log: the engine loop, picks, unloads and payments
each have to be heard at the frames the log gives them, and the whole file must be clean.

    sound_events.py SOUND.wav GAME.log REPORT.json

Events, from the log's "[frame N]" stamps (frame N's sound starts at (N - 1) / 60 s):
  pick     "Picked:"              the grab thump, played when the forks touch the wreck, 0.2 s
                                  before the wreck has shrunk away and is logged
  unload   "went to the machine"  the coin jingle (B5, E6), when the car has left the stack 0.2 s later
  payment  "bought an upgrade"    the upgrade chime (C5 E5 G5 C6) in the next frame
  engine   while driving          the engine loop under everything, even at the quietest moments
Prints what it measured; exits 1 with the reasons when something is not heard."""
import array
import json
import math
import re
import sys
import wave

FRAME = 1 / 60


def load(path):
    with wave.open(path) as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 2 or w.getcomptype() != "NONE":
            sys.exit(f"{path}: expected 16-bit PCM stereo")
        rate = w.getframerate()
        pcm = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder != "little":
        pcm.byteswap()
    return rate, pcm


class Sound:
    def __init__(self, rate, pcm):
        self.rate = rate
        self.mono = [(pcm[i] + pcm[i + 1]) / 65536.0 for i in range(0, len(pcm), 2)]

    def span(self, start, end):
        a = max(0, int(start * self.rate))
        b = min(len(self.mono), int(end * self.rate))
        return self.mono[a:b]

    def rms(self, start, end):
        s = self.span(start, end)
        return math.sqrt(sum(x * x for x in s) / len(s)) if s else 0.0

    def loudest(self, start, end, step=0.05):
        """The loudest 50 ms between start and end."""
        t, best = start, 0.0
        while t < end:
            best = max(best, self.rms(t, t + step))
            t += step / 2
        return best

    def tone(self, start, end, frequency):
        """Amplitude of one frequency (Goertzel) between start and end."""
        s = self.span(start, end)
        if not s:
            return 0.0
        k = 2 * math.cos(2 * math.pi * frequency / self.rate)
        s1 = s2 = 0.0
        for x in s:
            s1, s2 = x + k * s1 - s2, s1
        return math.sqrt(max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2)) * 2 / len(s)

    def dominant(self, start, end, low=20, high=4000, step=10):
        return max(range(low, high, step), key=lambda f: self.tone(start, end, f))


def events(log_path):
    kinds = {"Picked:": "pick", "went to the machine": "unload", "bought an upgrade": "payment",
             "Autopilot: collecting": "driving"}
    found = []
    for line in open(log_path, encoding="utf-8", errors="replace"):
        m = re.search(r"\[frame (\d+)\] (.*)", line)
        if not m:
            continue
        for needle, kind in kinds.items():
            if needle in m.group(2):
                found.append(((int(m.group(1)) - 1) * FRAME, kind))
    return found


def main():
    wav, log, report_path = sys.argv[1:4]
    report = json.load(open(report_path))
    rate, pcm = load(wav)
    sound = Sound(rate, pcm)
    faults = []
    seconds = len(sound.mono) / rate
    print(f"{wav}: {seconds:.2f} s at {rate} Hz; the run played {report['gameSeconds']:.2f} s")
    if abs(seconds - report["gameSeconds"]) > 0.1:
        faults.append("the file's length is not the run's game time")
    clipped = sum(1 for x in pcm if x >= 32767 or x <= -32767)
    print(f"peak {max(abs(x) for x in pcm) / 32768:.3f}, {clipped} samples at full scale")
    if clipped:
        faults.append(f"{clipped} samples clipped")
    if report["errors"]:  # a mix that produced NaN says so among the errors
        faults.append(f"errors in the run: {report['errors']}")
    boot = sound.rms(0, 1)
    print(f"boot (nothing plays): rms {boot:.5f}")
    if boot > 0.001:
        faults.append("sound during the boot, where nothing plays: the file is not the game's mix")

    found = events(log)
    driving = [t for t, kind in found if kind == "driving"]
    if not driving:
        sys.exit("the log shows no driving")
    last = max(t for t, _ in found)
    windows = sorted(sound.rms(t, t + 0.05) for t in frange(driving[0] + 0.5, last, 0.05))
    engine, quietest = windows[len(windows) // 2], windows[len(windows) // 10]
    # The quietest moment while driving: the engine alone.
    quiet_at = next(t for t in frange(driving[0] + 0.5, last, 0.05) if sound.rms(t, t + 0.05) == quietest)
    pitch = sound.dominant(quiet_at - 0.1, quiet_at + 0.15)
    print(f"engine: median rms {engine:.3f}, quietest tenth {quietest:.3f}, strongest at {pitch} Hz there")
    if quietest < 0.03:
        faults.append(f"the engine loop is not heard while driving (rms {quietest:.3f})")
    if pitch > 600:
        faults.append(f"the quietest driving sound peaks at {pitch} Hz: no engine rumble")

    checks = {
        # kind: (window from the logged frame, what must be heard there, threshold)
        "pick": ((-0.3, 0.05), "thump over the engine", lambda a, b: sound.loudest(a, b) / engine, 1.6),
        "unload": ((0.1, 0.45), "E6 coin (1318 Hz)", lambda a, b: sound.tone(a, b, 1318.5), 0.03),
        "payment": ((0.0, 0.2), "C5 and E5 of the chime",
                    lambda a, b: min(sound.tone(a, a + 0.08, 523.25), sound.tone(a + 0.08, b, 659.26)), 0.06),
    }
    for kind, ((before, after), what, measure, threshold) in checks.items():
        # An event logged at the run's very end has its sound cut off by the end of the file.
        times = [t for t, k in found if k == kind and t + after <= seconds]
        values = [measure(t + before, t + after) for t in times]
        heard = sum(1 for v in values if v >= threshold)
        low = min(values) if values else 0
        print(f"{kind}: {len(times)} in the log, {heard} heard ({what}: lowest {low:.3f}, needs {threshold})")
        if not times:
            faults.append(f"no {kind} in the log")
        elif heard < len(times):
            missed = [f"{t:.2f} s" for t, v in zip(times, values) if v < threshold]
            faults.append(f"{kind} not heard at {', '.join(missed)}")
    for fault in faults:
        print("FAULT:", fault)
    sys.exit(1 if faults else 0)


def frange(start, end, step):
    t = start
    while t < end:
        yield t
        t += step


if __name__ == "__main__":
    main()

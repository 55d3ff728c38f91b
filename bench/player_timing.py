#!/usr/bin/env python3
"""Timing accuracy of the player in the real program, on a quiet and on a busy machine.

A recording of EVENTS events with small gaps (presses of random white keys, each followed
by a release of all keys, gaps of 5 to 25 ms) is put as the only song in the folder 录制
beside a copy of the program, chosen from the song list and played on the built-in
synthesizer with the start settings (Major 7th: four note-ons a press, the keys turning
red and back). It is played twice: on the machine as it is, then while one busy loop a
core runs at normal priority (other programs that keep every core busy: a browser, a build).
Each event's firing time is the time stamp of its first MIDI message in the --midi-log
(the run of note-ons of a press, the run of note-offs of a release). Since every gap counts
from the firing of the previous event, an event is late by (its time - the previous
event's time - its gap). Prints, for each run, the median, 99th percentile and largest
lateness, the total drift at the end (last event's time - first event's time - the sum of
the gaps), and the CPU time the program used during the playback. bench/player_timing_core
measures the player alone, without the note engine and the synthesizer between it and the
log.

Usage: scripts/with-test-env bench/player_timing.py [BUILD_DIR] [EVENTS] [ROUNDS]
(BUILD_DIR defaults to build/release; it must hold src/app/lumeko and src/tools/lumeko-vrk.)
"""

import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from lumeko_e2e import Lumeko, wait_until, xdotool  # noqa: E402

BUILD = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/release")
EVENTS = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
ROUNDS = int(sys.argv[3]) if len(sys.argv) > 3 else 1
PROGRAM = os.path.join(BUILD, "src/app/lumeko")
CONVERTER = os.path.join(BUILD, "src/tools/lumeko-vrk")
START_UP_MESSAGES = 113
TICKS = os.sysconf("SC_CLK_TCK")
# The 26 white keys' indexes.
WHITE_KEYS = [i for i in range(44) if i % 12 not in (1, 3, 6, 8, 10)]


def make_events(count):
    rng = random.Random(4)
    events = []
    for i in range(count):
        gap = rng.randint(5, 25) / 1000.0
        events.append((gap, 9999 if i % 2 else rng.choice(WHITE_KEYS)))
    return events


class BusyCores:
    """One busy loop a core, at normal priority, for the length of a with-block."""

    def __enter__(self):
        self.loops = [subprocess.Popen([sys.executable, "-c", "while True: pass"])
                      for _ in range(os.cpu_count())]
        time.sleep(0.5)
        return self

    def __exit__(self, *exc):
        for loop in self.loops:
            loop.kill()
            loop.wait()


def fired_times(messages):
    """Microseconds of the first message of each run of note-ons or of note-offs."""
    times, previous = [], None
    for stamp, message in messages:
        status = message & 0xF0
        kind = "on" if status == 0x90 and message >> 16 else "off" if status in (0x80, 0x90) else None
        if kind and kind != previous:
            times.append(stamp)
        if kind:
            previous = kind
    return times


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(share * (len(ordered) - 1))))]


def play(events):
    """Fired times (microseconds) of the events and the program's CPU seconds."""
    folder = tempfile.mkdtemp(prefix="lumeko-player-timing-")
    try:
        os.mkdir(os.path.join(folder, "录制"))
        lines = "".join(f"{gap:.6f} {key}\n" for gap, key in events)
        subprocess.run([CONVERTER, "write", os.path.join(folder, "录制", "timing.vrk")],
                       input=lines, text=True, check=True)
        program = os.path.join(folder, "lumeko")
        shutil.copy2(PROGRAM, program)

        subject = Lumeko(workdir=folder, program=program)
        try:
            if not subject.wait_for_window():
                sys.exit("the main window did not appear")
            wait_until(lambda: len(subject.packed()) >= START_UP_MESSAGES, 10)
            xdotool("windowfocus", "--sync", subject.window)
            before = len(subject.messages())
            cpu_before = cpu_seconds(subject.process.pid)
            xdotool("key", "alt+q")
            time.sleep(0.5)
            xdotool("key", "Return")
            total = sum(gap for gap, _ in events)
            wait_until(lambda: len(fired_times(subject.messages()[before:])) >= len(events),
                       total + 20, 0.2)
            cpu = cpu_seconds(subject.process.pid) - cpu_before
            fired = fired_times(subject.messages()[before:])
        finally:
            subject.process.kill()
            subject.process.communicate()
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    if len(fired) != len(events):
        sys.exit(f"{len(fired)} of {len(events)} events fired")
    return fired, cpu


def report(title, events, fired, cpu):
    late = [((fired[i] - fired[i - 1]) / 1e6 - events[i][0]) * 1e3 for i in range(1, EVENTS)]
    drift = ((fired[-1] - fired[0]) / 1e6 - sum(gap for gap, _ in events[1:])) * 1e3
    played = (fired[-1] - fired[0]) / 1e6
    print(f"{title}: {played:.2f} s of playback, load average {os.getloadavg()[0]:.1f} "
          f"on {os.cpu_count()} cores")
    print(f"  late by: median {statistics.median(late):.3f} ms, 99th percentile "
          f"{percentile(late, 0.99):.3f} ms, largest {max(late):.3f} ms "
          f"(90th percentile {percentile(late, 0.90):.3f} ms, earliest {min(late):+.3f} ms)")
    print(f"  events more than 1 ms late: {sum(1 for x in late if x > 1.0)} of {len(late)}; "
          f"total drift at the end: {drift:.1f} ms")
    print(f"  program CPU during the playback: {cpu:.2f} s ({100 * cpu / played:.0f} % of a core)")


def main():
    events = make_events(EVENTS)
    print(f"player timing, {EVENTS} events, gaps 5-25 ms, white keys, Major 7th")
    for round_number in range(1, ROUNDS + 1):
        suffix = f" (round {round_number})" if ROUNDS > 1 else ""
        report("quiet machine" + suffix, events, *play(events))
        with BusyCores():
            report(f"{os.cpu_count()} busy loops" + suffix, events, *play(events))


if __name__ == "__main__":
    main()

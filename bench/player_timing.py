#!/usr/bin/env python3
"""Timing accuracy of the player in the real program.

A recording of EVENTS events with small gaps (presses of random keys alternating with
releases of all keys, gaps of 5 to 25 ms) is put as the only song in the folder 录制 beside
a copy of the program, chosen from the song list and played on the built-in synthesizer.
Each event's firing time is the time stamp of its first MIDI message in the --midi-log
(the run of note-ons of a press, the run of note-offs of a release). Since every gap counts
from the firing of the previous event, an event is late by (its time - the previous
event's time - its gap). Prints the median, 99th percentile and largest lateness, the
total drift at the end (last event's time - first event's time - the sum of the gaps), and
the CPU time the program used during the playback. bench/player_timing_core measures the
player alone, without the note engine and the synthesizer between it and the log.

Usage: scripts/with-test-env bench/player_timing.py [BUILD_DIR] [EVENTS]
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
EVENTS = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
PROGRAM = os.path.join(BUILD, "src/app/lumeko")
CONVERTER = os.path.join(BUILD, "src/tools/lumeko-vrk")
START_UP_MESSAGES = 113
TICKS = os.sysconf("SC_CLK_TCK")


def make_events(count):
    rng = random.Random(4)
    events = []
    for i in range(count):
        gap = rng.randint(5, 25) / 1000.0
        events.append((gap, 9999 if i % 2 else rng.randint(0, 11)))
    return events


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


def main():
    events = make_events(EVENTS)
    folder = tempfile.mkdtemp(prefix="lumeko-player-timing-")
    try:
        os.mkdir(os.path.join(folder, "录制"))
        lines = "".join(f"{gap:.6f} {key}\n" for gap, key in events)
        subprocess.run([CONVERTER, "write", os.path.join(folder, "录制", "timing.vrk")],
                       input=lines, text=True, check=True)
        program = os.path.join(folder, "lumeko")
        shutil.copy2(PROGRAM, program)

        import lumeko_e2e
        lumeko_e2e.PROGRAM = program
        subject = Lumeko(workdir=folder)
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
            wait_until(lambda: len(fired_times(subject.messages()[before:])) >= EVENTS,
                       total + 20, 0.2)
            cpu = cpu_seconds(subject.process.pid) - cpu_before
            fired = fired_times(subject.messages()[before:])
        finally:
            subject.process.kill()
            subject.process.communicate()
    finally:
        shutil.rmtree(folder, ignore_errors=True)

    if len(fired) != EVENTS:
        sys.exit(f"{len(fired)} of {EVENTS} events fired")
    late = [((fired[i] - fired[i - 1]) / 1e6 - events[i][0]) * 1e3 for i in range(1, EVENTS)]
    drift = ((fired[-1] - fired[0]) / 1e6 - sum(gap for gap, _ in events[1:])) * 1e3
    played = (fired[-1] - fired[0]) / 1e6
    print(f"player timing, {EVENTS} events, gaps 5-25 ms, {played:.2f} s of playback")
    print(f"  late by: median {statistics.median(late):.3f} ms, 90th percentile "
          f"{percentile(late, 0.90):.3f} ms, 99th percentile {percentile(late, 0.99):.3f} ms, "
          f"largest {max(late):.3f} ms, earliest {min(late):+.3f} ms")
    print(f"  events more than 1 ms late: {sum(1 for x in late if x > 1.0)} of {len(late)}")
    print(f"  total drift at the end: {drift:.1f} ms")
    print(f"  program CPU during the playback: {cpu:.2f} s ({100 * cpu / played:.0f} % of a core)")
    print(f"  machine load average: {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")


if __name__ == "__main__":
    main()

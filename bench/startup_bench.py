#!/usr/bin/env python3
"""Start-up figures of the real program.

Prints, for each SoundFont: the time from starting the program to its main window being
shown (median of several starts), its resident memory 3 s after start, and the idle CPU
of the program and of the sound server over 10 s.

Usage: scripts/with-test-env bench/startup_bench.py [PROGRAM]
(PROGRAM defaults to the release build, build/release/src/app/lumeko.)
"""

import os
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PROGRAM = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/release/src/app/lumeko")
SOUNDFONTS = ["/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"]
STARTS = 7
TICKS = os.sysconf("SC_CLK_TCK")


def window_shown():
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Lumeko 8.30$"],
                         capture_output=True, text=True).stdout
    return bool(out.strip())


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def sound_server_pid():
    out = subprocess.run(["pgrep", "-n", "-x", "pulseaudio"], capture_output=True, text=True)
    return int(out.stdout.split()[0]) if out.stdout.strip() else None


def start(soundfont):
    return subprocess.Popen([PROGRAM, "--soundfont", soundfont], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def stop(process):
    process.kill()
    process.wait()


def time_to_window(soundfont):
    process = start(soundfont)
    began = time.monotonic()
    while not window_shown():
        if time.monotonic() - began > 20:
            stop(process)
            raise RuntimeError("the window did not appear")
        time.sleep(0.002)
    elapsed = time.monotonic() - began
    stop(process)
    time.sleep(0.3)
    return elapsed * 1000


def idle_figures(soundfont):
    process = start(soundfont)
    time.sleep(3)
    memory = rss_mb(process.pid)
    server = sound_server_pid()
    program_before = cpu_seconds(process.pid)
    server_before = cpu_seconds(server) if server else 0.0
    time.sleep(10)
    program_cpu = (cpu_seconds(process.pid) - program_before) / 10 * 100
    server_cpu = ((cpu_seconds(server) - server_before) / 10 * 100) if server else float("nan")
    stop(process)
    return memory, program_cpu, server_cpu


def main():
    print(f"program: {os.path.relpath(PROGRAM, ROOT)}")
    for soundfont in SOUNDFONTS:
        if not os.path.exists(soundfont):
            print(f"{os.path.basename(soundfont)}: not installed")
            continue
        times = [time_to_window(soundfont) for _ in range(STARTS)]
        memory, program_cpu, server_cpu = idle_figures(soundfont)
        print(f"{os.path.basename(soundfont)}:")
        print(f"  start to window shown: median {statistics.median(times):.0f} ms "
              f"(min {min(times):.0f}, max {max(times):.0f}, {STARTS} starts)")
        print(f"  resident memory 3 s after start: {memory:.1f} MB")
        print(f"  idle CPU over 10 s: program {program_cpu:.1f} %, sound server {server_cpu:.1f} %")


if __name__ == "__main__":
    main()

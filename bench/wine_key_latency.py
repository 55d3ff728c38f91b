#!/usr/bin/env python3
"""Key-to-sound latency of the Windows package under Wine, for each FluidSynth audio driver
of the Windows build, against the Linux build as the reference.

The program is started from the unpacked package with --audio-driver wasapi, dsound and
waveout in turn (and the Linux program on its own PulseAudio output), Q is pressed with
XTest while the null sink's monitor is recorded, exactly as bench/key_latency.py does; the
figure is the time from the injection to the first sample above the onset threshold, with
the count of dropouts (silent runs inside a loud chord). Wine's audio reaches the null sink
through its PulseAudio driver, so the figures include Wine's own buffering.

Usage: scripts/with-test-env bench/wine_key_latency.py PACKAGE_DIR RUN_WINE [LINUX_LUMEKO] [PRESSES]
  PACKAGE_DIR   the unpacked package (build/windows/Lumeko-<version>-win64)
  RUN_WINE      the Windows build's tests/wine/run-wine
"""

import os
import statistics
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "bench"))
sys.dont_write_bytecode = True
# key_latency reads its own command line when imported.
ARGS, sys.argv = sys.argv, sys.argv[:1]
import key_latency  # noqa: E402

sys.argv = ARGS


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    if not os.environ.get("PULSE_SERVER") or not os.environ.get("DISPLAY"):
        sys.exit("run under scripts/with-test-env")
    package, run_wine = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    linux = sys.argv[3] if len(sys.argv) > 3 and sys.argv[3] else None
    presses = int(sys.argv[4]) if len(sys.argv) > 4 else 12
    keyboard = key_latency.Keyboard()
    workdir = tempfile.mkdtemp(prefix="lumeko-wine-latency-")
    subjects = [(f"wine, {driver}", [run_wine, os.path.join(package, "lumeko.exe"),
                                     "--audio-driver", driver])
                for driver in ("wasapi", "dsound", "waveout")]
    if linux:
        subjects.append(("linux, own PulseAudio output",
                         [linux, "--soundfont", key_latency.SOUNDFONT]))
    results = {name: ([], 0) for name, _ in subjects}
    # Rounds, so that a shared machine's load weighs on every subject alike.
    for round_ in range(key_latency.ROUNDS):
        for name, argv in subjects:
            log = os.path.join(workdir, f"midi-{len(results[name][0])}-{round_}.log")
            open(log, "w").close()
            result = key_latency.run(argv + ["--midi-log", log], "^Lumeko 8.30$", keyboard,
                                     presses // key_latency.ROUNDS, log)
            found, gaps = results[name]
            results[name] = (found + key_latency.onsets(result["playing"]),
                             gaps + key_latency.gaps(result["playing"]))
    print(f"key to sound, {presses} presses {key_latency.GAP} s apart (ms)   median    p95"
          "   found  dropouts")
    for name, (found, gaps) in results.items():
        if found:
            median, p95 = key_latency.quantiles(found)
            print(f"  {name:<34} {median:6.1f} {p95:6.1f}   {len(found):3}/{presses}  {gaps}")
        else:
            print(f"  {name:<34}   none found")
    medians = {name: statistics.median(found) for name, (found, _) in results.items() if found}
    if linux and "linux, own PulseAudio output" in medians:
        reference = medians["linux, own PulseAudio output"]
        for name, median in medians.items():
            print(f"  ratio {name} / linux: {median / reference:.2f}")


if __name__ == "__main__":
    main()

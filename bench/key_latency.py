#!/usr/bin/env python3
"""Key-to-sound latency and idle CPU of the real program, against a bare reference.

For each subject, key presses are injected into the X server with XTest and the null
sink's monitor is recorded; the latency of a press is the time from the injection to the
first sample of the recording above the onset threshold. Sample times come from the
recording stream's own latency reports, on the same monotonic clock as the injections.

Subjects:
- "bare": bench's bare_key_synth, an X window calling libfluidsynth directly, with 64-frame
  periods (FluidSynth's PulseAudio driver);
- "lumeko": the program, pressing Q (Major 7th on program 9, the same chord).
For the program it also prints the time from the injection to the note-on leaving the
program (the write of the --midi-log line, seen through inotify), the latency of the first
note after a long silence, and the idle CPU of the program and of the sound server over
10 s once no note has sounded for a few seconds.

Usage: scripts/with-test-env bench/key_latency.py [BUILD_DIR] [PRESSES]
(BUILD_DIR defaults to build/release; it must hold src/app/lumeko and bench/bare_key_synth.)
"""

import array
import ctypes
import ctypes.util
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/release")
PRESSES = int(sys.argv[2]) if len(sys.argv) > 2 else 30
PROGRAM = os.path.join(BUILD, "src/app/lumeko")
BARE = os.path.join(BUILD, "bench/bare_key_synth")
SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"
MONITOR = b"lumeko_null.monitor"
RATE = 44100
CHUNK = 256  # frames per read of the recording
THRESHOLD = 100  # of 32767: about -50 dBFS
KEYCODE_Q = 24
HOLD = 0.15
GAP = 3.0  # between presses while playing: the chord rings for about 2 s
IDLE_GAP = 8.0  # before each press of the "from silence" series
IDLE_PRESSES = 8
TICKS = os.sysconf("SC_CLK_TCK")


# --- the recording of the null sink's monitor -----------------------------------------

class SampleSpec(ctypes.Structure):
    _fields_ = [("format", ctypes.c_int), ("rate", ctypes.c_uint32), ("channels", ctypes.c_uint8)]


class BufferAttr(ctypes.Structure):
    _fields_ = [("maxlength", ctypes.c_uint32), ("tlength", ctypes.c_uint32),
                ("prebuf", ctypes.c_uint32), ("minreq", ctypes.c_uint32),
                ("fragsize", ctypes.c_uint32)]


class Recorder:
    """Reads the monitor in small chunks and notes, after every read, the monotonic time at
    which the next unread sample was captured (now minus the stream's latency)."""

    def __init__(self):
        pulse = ctypes.CDLL(ctypes.util.find_library("pulse-simple") or "libpulse-simple.so.0")
        pulse.pa_simple_new.restype = ctypes.c_void_p
        pulse.pa_simple_read.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t,
                                         ctypes.POINTER(ctypes.c_int)]
        pulse.pa_simple_get_latency.restype = ctypes.c_uint64
        pulse.pa_simple_get_latency.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int)]
        pulse.pa_simple_free.argtypes = [ctypes.c_void_p]
        self.pulse = pulse
        spec = SampleSpec(3, RATE, 1)  # PA_SAMPLE_S16LE, mono
        attr = BufferAttr(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, CHUNK * 2)
        error = ctypes.c_int(0)
        self.stream = pulse.pa_simple_new(None, b"lumeko-bench", 2, MONITOR, b"onsets",
                                          ctypes.byref(spec), None, ctypes.byref(attr),
                                          ctypes.byref(error))
        if not self.stream:
            raise RuntimeError("cannot record the null sink's monitor")
        self.samples = array.array("h")
        self.anchors = []  # (sample index, monotonic time of its capture)
        self.running = True
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def _run(self):
        buffer = ctypes.create_string_buffer(CHUNK * 2)
        error = ctypes.c_int(0)
        while self.running:
            if self.pulse.pa_simple_read(self.stream, buffer, CHUNK * 2, ctypes.byref(error)) < 0:
                break
            latency = self.pulse.pa_simple_get_latency(self.stream, ctypes.byref(error))
            now = time.monotonic()
            self.samples.frombytes(buffer.raw)
            self.anchors.append((len(self.samples), now - latency / 1e6))

    def stop(self):
        self.running = False
        self.thread.join(timeout=2)
        self.pulse.pa_simple_free(self.stream)

    def offset_near(self, t):
        """Monotonic time of sample 0, from the anchors within 0.5 s of t (median). The
        stream's first second is left out: its latency reports settle only then."""
        settled = self.anchors[0][1] + 1.0 if self.anchors else 0
        near = [when - index / RATE for index, when in self.anchors
                if abs(when - t) < 0.5 and when > settled]
        return statistics.median(near) if near else None

    def onset_after(self, t, window=0.5):
        offset = self.offset_near(t)
        if offset is None:
            return None
        first = max(0, int((t - offset) * RATE) - RATE // 200)
        last = min(len(self.samples), first + int(window * RATE))
        before = self.samples[max(0, first - RATE // 20):first]
        if before and max(abs(s) for s in before) >= THRESHOLD:
            return None  # the previous note still rings
        for i in range(first, last):
            if abs(self.samples[i]) >= THRESHOLD:
                return offset + i / RATE - t
        return None


# --- key injection and the MIDI log's writes -------------------------------------------

class Keyboard:
    def __init__(self):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("no X display")

    def key(self, keycode, down):
        self.xtst.XTestFakeKeyEvent(self.display, keycode, 1 if down else 0, 0)
        self.x11.XFlush(self.display)
        return time.monotonic()


class FileWrites:
    """Monotonic times at which a file was written, seen through inotify."""

    def __init__(self, path):
        libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
        self.fd = libc.inotify_init1(0)
        libc.inotify_add_watch(self.fd, path.encode(), 0x2)  # IN_MODIFY
        self.times = []
        threading.Thread(target=self._run, daemon=True).start()

    def _run(self):
        while True:
            try:
                data = os.read(self.fd, 4096)
            except OSError:
                return
            now = time.monotonic()
            self.times.extend([now] * max(1, len(data) // 16))


def log_lines(path):
    with open(path, encoding="ascii") as log:
        return [(int(t), int(m, 16)) for t, m in (line.split() for line in log if line.strip())]


# --- subjects ------------------------------------------------------------------------

def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def sound_server_pid():
    out = subprocess.run(["pgrep", "-n", "-x", "pulseaudio"], capture_output=True, text=True)
    return int(out.stdout.split()[0]) if out.stdout.strip() else None


def idle_cpu(pid, seconds=10.0):
    server = sound_server_pid()
    before = (cpu_seconds(pid), cpu_seconds(server) if server else 0.0)
    time.sleep(seconds)
    after = (cpu_seconds(pid), cpu_seconds(server) if server else 0.0)
    return [(a - b) / seconds * 100 for a, b in zip(after, before)]


def find_window(title, timeout=15.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                             capture_output=True, text=True).stdout.split()
        if ids:
            return ids[0]
        time.sleep(0.05)
    raise RuntimeError(f"no window {title}")


def press_series(keyboard, recorder, count, gap):
    presses = []
    for _ in range(count):
        t = keyboard.key(KEYCODE_Q, True)
        time.sleep(HOLD)
        keyboard.key(KEYCODE_Q, False)
        time.sleep(gap)
        presses.append(t)
    return presses


def run(argv, title, keyboard, recorder, log=None):
    process = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = find_window(title)
        subprocess.run(["xdotool", "windowfocus", "--sync", window], capture_output=True)
        time.sleep(1.5)
        writes = FileWrites(log) if log else None
        playing = press_series(keyboard, recorder, PRESSES, GAP)
        time.sleep(6.0)
        cpu = idle_cpu(process.pid)
        from_silence = press_series(keyboard, recorder, IDLE_PRESSES, IDLE_GAP) if log else []
        result = {"playing": playing, "silence": from_silence, "cpu": cpu}
        if log:
            result["lines"] = log_lines(log)
            result["writes"] = list(writes.times)
        return result
    finally:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def quantiles(values):
    values = sorted(values)
    p95 = values[min(len(values) - 1, int(round(0.95 * (len(values) - 1))))]
    return statistics.median(values), p95


def onsets(recorder, presses):
    found = [recorder.onset_after(t) for t in presses]
    return [v * 1000 for v in found if v is not None]


def message_latencies(result):
    """Injection to the first note-on of each press leaving the program, in ms.

    Each log line is one write. The first write after a press is the press's first note-on;
    its inotify wake-up minus the line's own time gives the log clock's origin on the
    monotonic clock plus the watcher's wake-up delay; the smallest over all presses is the
    best estimate of the origin, which then dates every first note-on exactly."""
    note_ons = [us / 1e6 for us, m in result["lines"] if m & 0xF0 == 0x90 and m >> 16]
    presses = result["playing"] + result["silence"]
    # The note-ons of one press lie within a few ms; presses are over a second apart.
    firsts = [t for i, t in enumerate(note_ons) if i == 0 or t - note_ons[i - 1] > 0.5]
    if len(firsts) != len(presses):
        return []
    writes = result["writes"]
    origins = []
    for t, first in zip(presses, firsts):
        wake = next((w for w in writes if w > t), None)
        if wake is not None:
            origins.append(wake - first)
    if not origins:
        return []
    origin = min(origins)
    return [(origin + first - t) * 1000 for t, first in zip(presses, firsts)]


def main():
    if not os.environ.get("PULSE_SERVER") or not os.environ.get("DISPLAY"):
        sys.exit("run under scripts/with-test-env")
    for path in (PROGRAM, BARE):
        if not os.path.exists(path):
            sys.exit(f"missing {path}: build {BUILD} first")
    keyboard = Keyboard()
    recorder = Recorder()
    workdir = tempfile.mkdtemp(prefix="lumeko-latency-")
    log = os.path.join(workdir, "midi.log")
    open(log, "w").close()
    try:
        bare = run([BARE, SOUNDFONT, "64", "2"], "^bare key synth$", keyboard, recorder)
        program = run([PROGRAM, "--soundfont", SOUNDFONT, "--midi-log", log],
                      "^Lumeko 8.30$", keyboard, recorder, log)
    finally:
        recorder.stop()

    bare_ms = onsets(recorder, bare["playing"])
    program_ms = onsets(recorder, program["playing"])
    silence_ms = onsets(recorder, program["silence"])
    print(f"key to sound, {PRESSES} presses {GAP} s apart (ms)      median    p95   found")
    for name, values, total in (("bare libfluidsynth, 64-frame periods", bare_ms, PRESSES),
                                ("lumeko", program_ms, PRESSES),
                                (f"lumeko, first note after {IDLE_GAP:.0f} s of silence",
                                 silence_ms, IDLE_PRESSES)):
        if values:
            median, p95 = quantiles(values)
            print(f"  {name:<44} {median:6.2f} {p95:6.2f}   {len(values)}/{total}")
        else:
            print(f"  {name:<44}   none found")
    if bare_ms and program_ms:
        print(f"  ratio lumeko / bare (medians)                  "
              f"{statistics.median(program_ms) / statistics.median(bare_ms):.2f}")
    to_message = message_latencies(program)
    if to_message:
        median, p95 = quantiles(to_message)
        print(f"key to note-on written to the MIDI log (ms)     {median:6.3f} {p95:6.3f}")
    print("idle CPU over 10 s, 6 s after the last key-up (% of one core)")
    print(f"  bare:   program {bare['cpu'][0]:5.1f}   sound server {bare['cpu'][1]:5.1f}")
    print(f"  lumeko: program {program['cpu'][0]:5.1f}   sound server {program['cpu'][1]:5.1f}")


if __name__ == "__main__":
    main()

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
The subjects take turns in three rounds, so that a shared machine's load weighs on both.
For the program it also prints the time from the injection to the note-on leaving the
program (the write of the --midi-log line, seen through inotify), the latency of the first
note after a long silence, and the idle CPU of the program and of the sound server over
10 s once no note has sounded for a few seconds. While each subject plays, the sound
server's view of its stream is sampled: how much audio sits queued ahead of a new note
(the stream's buffer) and the sink's latency behind it.

The last lines sum the run up with both subjects side by side: median and p90 of key to
sound, gaps, the first note after silence and idle CPU.

Usage: scripts/with-test-env bench/key_latency.py [BUILD_DIR] [PRESSES] [-- PROGRAM_ARGS...]
(BUILD_DIR defaults to build/release; it must hold src/app/lumeko and bench/bare_key_synth.
PROGRAM_ARGS are passed to the program, for example --audio-driver NAME.)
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
_ARGS = sys.argv[1:sys.argv.index("--")] if "--" in sys.argv else sys.argv[1:]
PROGRAM_ARGS = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
BUILD = _ARGS[0] if len(_ARGS) > 0 else os.path.join(ROOT, "build/release")
PRESSES = int(_ARGS[1]) if len(_ARGS) > 1 else 30
PROGRAM = os.path.join(BUILD, "src/app/lumeko")
BARE = os.path.join(BUILD, "bench/bare_key_synth")
SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"
MONITOR = b"lumeko_null.monitor"
RATE = 44100
# Frames per read of the recording. The recording holds the null sink at this latency: a
# null sink can take back (rewind) only as much of what it has rendered ahead as its current
# latency, so a stream that starts after silence would otherwise wait for the silence the
# sink rendered ahead at its idle latency, which a sound card's sink takes back at once.
CHUNK = 64
THRESHOLD = 100  # of 32767: about -50 dBFS, or 8 times the level just before the press
KEYCODE_Q = 24
HOLD = 0.15
GAP = 3.0  # between presses while playing: the chord rings for about 2 s
IDLE_GAP = 12.0  # before each press of the "from silence" series: the stream has ended
IDLE_PRESSES = 8
ROUNDS = 3
GAP_SAMPLES = 16  # silent samples in a row inside a loud chord: the stream ran dry
STREAM_WAIT = 20.0  # how long the idle measurement waits for the output stream to end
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

    sink_latency = None

    def __init__(self):
        pulse = ctypes.CDLL(ctypes.util.find_library("pulse-simple") or "libpulse-simple.so.0")
        pulse.pa_simple_new.restype = ctypes.c_void_p
        pulse.pa_simple_read.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t,
                                         ctypes.POINTER(ctypes.c_int)]
        pulse.pa_simple_get_latency.restype = ctypes.c_uint64
        pulse.pa_simple_get_latency.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int)]
        pulse.pa_simple_free.argtypes = [ctypes.c_void_p]
        self.pulse = pulse
        sample_format = SampleSpec(3, RATE, 1)  # PA_SAMPLE_S16LE, mono
        attr = BufferAttr(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, CHUNK * 2)
        error = ctypes.c_int(0)
        self.stream = pulse.pa_simple_new(None, b"lumeko-bench", 2, MONITOR, b"onsets",
                                          ctypes.byref(sample_format), None, ctypes.byref(attr),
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
        # The previous chord may still ring softly: the onset must stand well above it.
        before = self.samples[max(0, first - RATE // 20):first]
        threshold = max([THRESHOLD] + [8 * abs(s) for s in before])
        if threshold > 32767 // 4:
            return None
        for i in range(first, last):
            if abs(self.samples[i]) >= threshold:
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
    """The PulseAudio server behind PULSE_SERVER: the one whose command line names its
    socket (other sessions on the machine may run servers of their own)."""
    socket = os.environ.get("PULSE_SERVER", "").removeprefix("unix:").encode()
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                args = cmdline.read().split(b"\0")
        except OSError:
            continue
        if args and os.path.basename(args[0]) == b"pulseaudio" and socket and \
                any(socket in arg for arg in args):
            return int(entry)
    return None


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


def wait_for_no_stream(timeout):
    """Seconds until no stream plays into the sound server, or None."""
    began = time.monotonic()
    while time.monotonic() - began < timeout:
        out = subprocess.run(["pactl", "list", "short", "sink-inputs"], capture_output=True,
                             text=True).stdout
        if not out.strip():
            return time.monotonic() - began
        time.sleep(0.1)
    return None


def sink_latency_ms():
    """The null sink's configured latency now, in ms."""
    out = subprocess.run(["pactl", "list", "sinks"], capture_output=True, text=True).stdout
    ours = False
    for line in out.splitlines():
        line = line.strip()
        if line.startswith("Name:"):
            ours = line.split(":", 1)[1].strip() == "lumeko_null"
        elif ours and line.startswith("Latency:"):
            # "Latency: 1234 usec, configured 1451 usec"
            return int(line.split("configured")[1].split()[0]) / 1000
    return None


def stream_latency_ms(pid):
    """(buffer, sink) latency in ms of the subject's playback stream as the sound server
    reports it now, or None when it has none."""
    out = subprocess.run(["pactl", "list", "sink-inputs"], capture_output=True, text=True).stdout
    for block in out.split("Sink Input #")[1:]:
        if pid is not None and f'application.process.id = "{pid}"' not in block:
            continue
        fields = {}
        for line in block.splitlines():
            key, _, value = line.strip().partition(":")
            fields.setdefault(key, value.strip())
        try:
            return (int(fields["Buffer Latency"].split()[0]) / 1000,
                    int(fields["Sink Latency"].split()[0]) / 1000)
        except (KeyError, ValueError):
            return None
    return None


def press_series(keyboard, count, gap, pid=None):
    """Presses Q count times; returns the injection times and the recording around them."""
    recorder = Recorder()
    time.sleep(1.5)  # the recording's latency reports settle
    presses = []
    recorder.stream_latencies = []
    for i in range(count):
        t = keyboard.key(KEYCODE_Q, True)
        if i == 1:
            recorder.sink_latency = sink_latency_ms()
        time.sleep(HOLD / 2)
        latency = stream_latency_ms(pid)
        if latency:
            recorder.stream_latencies.append(latency)
        time.sleep(HOLD / 2)
        keyboard.key(KEYCODE_Q, False)
        time.sleep(gap)
        presses.append(t)
    recorder.stop()
    return presses, recorder


def close_politely(process, window):
    """Closes a window as its title-bar button does, so that the program ends cleanly and
    reports how its audio output fared."""
    sys.dont_write_bytecode = True
    sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
    from lumeko_e2e import send_delete_window
    send_delete_window(int(window))
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        pass


def run(argv, title, keyboard, presses, log=None, idle=False):
    """Starts a subject, presses Q `presses` times while recording; with `idle`, then
    measures its idle CPU and (for the program) the first notes after silence."""
    errors = tempfile.TemporaryFile(mode="w+")
    process = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=errors)
    window = None
    try:
        window = find_window(title)
        subprocess.run(["xdotool", "windowfocus", "--sync", window], capture_output=True)
        time.sleep(1.0)
        writes = FileWrites(log) if log else None
        result = {"playing": press_series(keyboard, presses, GAP, process.pid),
                  "silence": ([], None)}
        if idle:
            # No recording runs now: it would keep the sound server busy. The program's
            # stream ends once its sound has died away; the bare reference's never does.
            result["stream_end"] = wait_for_no_stream(STREAM_WAIT)
            time.sleep(1.0)
            result["cpu"] = idle_cpu(process.pid)
            if log:
                result["silence"] = press_series(keyboard, IDLE_PRESSES, IDLE_GAP)
        if log:
            result["lines"] = log_lines(log)
            result["writes"] = list(writes.times)
        return result
    finally:
        if window and log:
            close_politely(process, window)
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        errors.seek(0)
        for line in errors:
            if "audio output" in line:
                print("  " + line.strip())
        errors.close()


def quantiles(values):
    values = sorted(values)
    p90 = values[min(len(values) - 1, int(round(0.90 * (len(values) - 1))))]
    return statistics.median(values), p90


def onsets(series):
    presses, recorder = series
    found = [recorder.onset_after(t) for t in presses]
    return [v * 1000 for v in found if v is not None]


def gaps(series):
    """Dropouts heard as crackle: runs of at least GAP_SAMPLES silent samples in the first
    second of each chord, right after loud sound."""
    presses, recorder = series
    count = 0
    for t in presses:
        offset = recorder.offset_near(t)
        if offset is None:
            continue
        first = int((t - offset) * RATE) + RATE // 50
        samples = recorder.samples[first:first + RATE]
        run, loud_until = 0, -1
        for i, s in enumerate(samples):
            if abs(s) >= 1000:
                loud_until = i + RATE // 50
            if abs(s) < 2:
                run += 1
                if run == GAP_SAMPLES and i <= loud_until:
                    count += 1
            else:
                run = 0
    return count


def message_latencies(result):
    """Injection to the first note-on of each press leaving the program, in ms.

    Each log line is one write. The first write after a press is the press's first note-on;
    its inotify wake-up minus the line's own time gives the log clock's origin on the
    monotonic clock plus the watcher's wake-up delay; the smallest over all presses is the
    best estimate of the origin, which then dates every first note-on exactly."""
    note_ons = [us / 1e6 for us, m in result["lines"] if m & 0xF0 == 0x90 and m >> 16]
    presses = result["playing"][0] + result["silence"][0]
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


def stream_figures(latencies):
    """Median buffer and sink latency of the samples, as text."""
    if not latencies:
        return "no stream seen"
    buffer = statistics.median(b for b, _ in latencies)
    sink = statistics.median(k for _, k in latencies)
    return f"{buffer:5.2f} queued + {sink:5.2f} sink"


def main():
    if not os.environ.get("PULSE_SERVER") or not os.environ.get("DISPLAY"):
        sys.exit("run under scripts/with-test-env")
    for path in (PROGRAM, BARE):
        if not os.path.exists(path):
            sys.exit(f"missing {path}: build {BUILD} first")
    keyboard = Keyboard()
    workdir = tempfile.mkdtemp(prefix="lumeko-latency-")
    # The subjects take turns in rounds, so that the load of a shared machine weighs on both.
    bare_ms, program_ms, to_message = [], [], []
    bare_gaps = program_gaps = 0
    bare_streams, program_streams = [], []
    for round_ in range(ROUNDS):
        last = round_ == ROUNDS - 1
        presses = PRESSES // ROUNDS + (PRESSES % ROUNDS if last else 0)
        bare = run([BARE, SOUNDFONT, "64", "2"], "^bare key synth$", keyboard, presses,
                   idle=last)
        log = os.path.join(workdir, f"midi-{round_}.log")
        open(log, "w").close()
        program = run([PROGRAM, "--soundfont", SOUNDFONT, "--midi-log", log] + PROGRAM_ARGS,
                      "^Lumeko 8.30$", keyboard, presses, log, idle=last)
        bare_ms += onsets(bare["playing"])
        program_ms += onsets(program["playing"])
        to_message += message_latencies(program)
        bare_gaps += gaps(bare["playing"])
        program_gaps += gaps(program["playing"])
        bare_streams += bare["playing"][1].stream_latencies
        program_streams += program["playing"][1].stream_latencies
    silence_ms = onsets(program["silence"])
    print(f"key to sound, {PRESSES} presses {GAP} s apart in {ROUNDS} rounds (ms)"
          "  median    p90   found")
    for name, values, total in (("bare libfluidsynth, 64-frame periods", bare_ms, PRESSES),
                                ("lumeko " + " ".join(PROGRAM_ARGS), program_ms, PRESSES),
                                (f"lumeko, first note after {IDLE_GAP:.0f} s of silence",
                                 silence_ms, IDLE_PRESSES)):
        if values:
            median, p90 = quantiles(values)
            print(f"  {name:<44} {median:6.2f} {p90:6.2f}   {len(values)}/{total}")
        else:
            print(f"  {name:<44}   none found")
    for name, result in (("bare", bare), ("lumeko", program)):
        latency = result["playing"][1].sink_latency
        if latency is not None:
            print(f"  null sink's configured latency while {name} plays: {latency:.2f} ms "
                  "(a sound card would sound this much after the recorded onset)")
    print("  the stream as the server sees it while a chord sounds (median ms): "
          f"bare {stream_figures(bare_streams)}, lumeko {stream_figures(program_streams)}")
    print(f"  gaps in the sound (the stream ran dry): bare {bare_gaps}, lumeko {program_gaps}")
    if to_message:
        median, p90 = quantiles(to_message)
        print(f"key to note-on written to the MIDI log (ms)     {median:6.3f} {p90:6.3f}")
    print("idle CPU over 10 s once the output stream has ended, or after "
          f"{STREAM_WAIT:.0f} s (% of one core)")
    for name, result in (("bare", bare), ("lumeko", program)):
        end = result["stream_end"]
        ended = (f"stream ended {end + GAP:.1f} s after the last key-up" if end is not None
                 else "stream never ended")
        print(f"  {name:<7} program {result['cpu'][0]:5.1f}   sound server "
              f"{result['cpu'][1]:5.1f}   ({ended})")

    # One run's figures side by side.
    def cell(values, index):
        return f"{quantiles(values)[index]:6.2f}" if values else "     -"
    print("summary                    median    p90   gaps  first-after-silence  idle CPU "
          "(program + server)")
    print(f"  bare (64-frame periods)  {cell(bare_ms, 0)} {cell(bare_ms, 1)} {bare_gaps:6d}"
          f"  {'(never silent)':>19}  {bare['cpu'][0]:4.1f} + {bare['cpu'][1]:4.1f} %")
    first = (f"{quantiles(silence_ms)[0]:5.2f} / {quantiles(silence_ms)[1]:5.2f}"
             if silence_ms else "-")
    print(f"  lumeko                   {cell(program_ms, 0)} {cell(program_ms, 1)} "
          f"{program_gaps:6d}  {first:>19}  {program['cpu'][0]:4.1f} + "
          f"{program['cpu'][1]:4.1f} %")
    if bare_ms and program_ms:
        print(f"  ratio lumeko / bare      {quantiles(program_ms)[0] / quantiles(bare_ms)[0]:6.2f} "
              f"{quantiles(program_ms)[1] / quantiles(bare_ms)[1]:6.2f}")


if __name__ == "__main__":
    main()

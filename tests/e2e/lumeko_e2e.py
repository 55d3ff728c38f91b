"""Helpers for end-to-end tests of the real program.

The tests run under scripts/with-test-env: DISPLAY points at an Xvfb server and
PULSE_SERVER at a PulseAudio server whose default sink is the null sink "lumeko_null".
ctest passes the program's path in LUMEKO_BIN.
"""

import array
import contextlib
import ctypes
import ctypes.util
import math
import os
import shutil
import subprocess
import tempfile
import time
import unittest

PROGRAM = os.environ.get("LUMEKO_BIN", "lumeko")
SMALL_SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"
SINK_MONITOR = "lumeko_null.monitor"
RATE = 44100


def wait_until(predicate, timeout=10.0, interval=0.02):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(interval)
    return predicate()


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True).stdout


def find_visible_window(title):
    """The id of a visible window with exactly this title, or None."""
    ids = xdotool("search", "--onlyvisible", "--name", "^" + title + "$").split()
    return ids[0] if ids else None


def wait_for_visible_window(title, timeout=10.0):
    """Waits until a visible window with this title exists; returns its id.

    Polls gently, so as not to crowd the X server while the program starts."""
    return wait_until(lambda: find_visible_window(title), timeout, interval=0.1)


class Lumeko:
    """The real program, started with a MIDI log of its own."""

    def __init__(self, *extra_args, soundfont=SMALL_SOUNDFONT, workdir=None, program=None,
                 env_update=None):
        self.workdir = workdir or tempfile.mkdtemp(prefix="lumeko-e2e-")
        self.midi_log = os.path.join(self.workdir, "midi.log")
        args = [program or PROGRAM, "--midi-log", self.midi_log]
        if soundfont:
            args += ["--soundfont", soundfont]
        args += list(extra_args)
        self.started = time.monotonic()
        env = dict(os.environ, **(env_update or {}))
        self.process = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        text=True, env=env)
        self.window = None

    def wait_for_window(self, title="Lumeko 8.30", timeout=15.0):
        """Waits until a visible window with this title exists; returns its id."""
        self.window = wait_for_visible_window(title, timeout)
        return self.window

    def messages(self):
        """The MIDI log as (microseconds, packed message) pairs."""
        try:
            with open(self.midi_log, encoding="ascii") as log:
                lines = log.read().splitlines()
        except FileNotFoundError:
            return []
        out = []
        for line in lines:
            parts = line.split()
            if len(parts) == 2:
                out.append((int(parts[0]), int(parts[1], 16)))
        return out

    def packed(self):
        return [m for _, m in self.messages()]

    def close_window(self):
        """Asks the window to close, as the title-bar button does."""
        send_delete_window(int(self.window))

    def wait(self, timeout=10.0):
        try:
            out, err = self.process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            out, err = self.process.communicate()
            raise
        return self.process.returncode, out, err

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.communicate()
        shutil.rmtree(self.workdir, ignore_errors=True)


def note_on(channel, note, velocity=100):
    return (velocity << 16) | (note << 8) | (0x90 + channel)


def note_off(channel, note):
    return (note << 8) | (0x80 + channel)


def program_change(channel, program):
    return (program << 8) | (0xC0 + channel)


def control_change(channel, controller, value):
    return (value << 16) | (controller << 8) | (0xB0 + channel)


class SinkRecorder:
    """Records the null sink's monitor (16-bit stereo) while it is running."""

    def __init__(self):
        self.file = tempfile.NamedTemporaryFile(prefix="lumeko-sink-", suffix=".raw", delete=False)
        self.process = subprocess.Popen(
            ["parec", "-d", SINK_MONITOR, "--format=s16le", f"--rate={RATE}", "--channels=2",
             "--raw", "--latency-msec=10"], stdout=self.file)
        self.started = time.monotonic()

    def stop(self):
        self.process.terminate()
        self.process.wait()
        self.file.close()
        samples = array.array("h")
        with open(self.file.name, "rb") as raw:
            data = raw.read()
        samples.frombytes(data[: len(data) // 2 * 2])
        os.unlink(self.file.name)
        return samples


def rms(samples):
    if not samples:
        return 0.0
    return math.sqrt(sum(s * s for s in samples) / len(samples))


def peak(samples):
    return max((abs(s) for s in samples), default=0)


def xlib():
    """libX11 through ctypes, with the signatures the tests use."""
    lib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    lib.XOpenDisplay.restype = ctypes.c_void_p
    lib.XInternAtom.restype = ctypes.c_ulong
    lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_XEvent)]
    lib.XGetSelectionOwner.restype = ctypes.c_ulong
    lib.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    lib.XFlush.argtypes = [ctypes.c_void_p]
    lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return lib


@contextlib.contextmanager
def open_display(timeout=5.0):
    """An Xlib display connection, retried while the server is resetting."""
    lib = xlib()
    display = wait_until(lambda: lib.XOpenDisplay(None), timeout, interval=0.05)
    if not display:
        raise RuntimeError("cannot open the X display")
    try:
        yield lib, display
    finally:
        lib.XCloseDisplay(display)


# Sending WM_DELETE_WINDOW needs Xlib; xdotool only destroys windows or kills clients.
class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def send_delete_window(window):
    with open_display() as (lib, display):
        event = _XEvent()
        client = event.xclient
        client.type = 33  # ClientMessage
        client.window = window
        client.message_type = lib.XInternAtom(display, b"WM_PROTOCOLS", False)
        client.format = 32
        client.data[0] = lib.XInternAtom(display, b"WM_DELETE_WINDOW", False)
        client.data[1] = 0  # CurrentTime
        lib.XSendEvent(display, window, False, 0, ctypes.byref(event))
        lib.XFlush(display)


class ProgramTestCase(unittest.TestCase):
    """Starts programs through self.start() and kills whatever is left at the end."""

    def setUp(self):
        self.programs = []
        # Xvfb resets whenever its last client leaves and refuses connections meanwhile;
        # a connection held for the whole test keeps programs and xdotool from meeting a
        # reset, while each test still starts on a freshly reset server.
        # Closed after tearDown, once the programs are gone.
        self.enterContext(open_display())

    def tearDown(self):
        for program in self.programs:
            program.kill()

    def start(self, *args, **kwargs):
        program = Lumeko(*args, **kwargs)
        self.programs.append(program)
        return program

    def start_showing(self, *args, title="Lumeko 8.30", **kwargs):
        """Starts the program and waits until it shows a window with this title.

        The window's id is left in program.window."""
        program = self.start(*args, **kwargs)
        deadline = time.monotonic() + 15
        while not program.wait_for_window(title, timeout=0):
            if program.process.poll() is not None or time.monotonic() > deadline:
                program.process.kill()
                _, err = program.process.communicate()
                self.fail(f"no window \"{title}\" appeared; exit status "
                          f"{program.process.returncode}, stderr:\n{err}")
            time.sleep(0.1)
        return program

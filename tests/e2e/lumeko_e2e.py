"""Helpers for end-to-end tests of the real program.

The tests run under scripts/with-test-env: DISPLAY points at an Xvfb server and
PULSE_SERVER at a PulseAudio server whose default sink is the null sink "lumeko_null".
ctest passes the program's path in LUMEKO_BIN.
"""

import array
import contextlib
import ctypes
import ctypes.util
import fcntl
import math
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time
import unittest
import unittest.mock

PROGRAM = os.environ.get("LUMEKO_BIN", "lumeko")
SMALL_SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"
SINK_MONITOR = "lumeko_null.monitor"
RATE = 44100
# Titles of the main window and of the program's error boxes.
MAIN_TITLE = "Lumeko 8.30"
# The main window once a key has sounded: its title then goes on with two spaces and, while
# the key is held, the key's tip. A pattern for the `title` of start_showing and start_ready.
MAIN_TITLE_AFTER_A_KEY = MAIN_TITLE + "(  .*)?"
ERROR_TITLE = "Corvane - Error"
# Where the main window places its client area on the screen (no window manager under Xvfb).
CLIENT = (146, 140)
# The menus of the menu bar, counted in titles right of 文件(&F).
DEVICE_MENU, SYSTEM_MENU, SONG_LIST_MENU, HELP_MENU = 1, 2, 4, 5


def wait_until(predicate, timeout=10.0, interval=0.02):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(interval)
    return predicate()


def xdotool(*args):
    # A time limit, so that a command waiting on the X server fails a test instead of
    # hanging it.
    try:
        return subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True,
                              timeout=20).stdout
    except subprocess.TimeoutExpired:
        return ""


def focus_window(window, timeout=5.0):
    """Gives the window the keyboard focus; true once X reports it focused.

    xdotool's own --sync waits without end when the focus goes elsewhere (a pop-up or a
    box of the program takes it), so the request is repeated until it holds or time is up.
    """
    def focused():
        xdotool("windowfocus", window)
        return xdotool("getwindowfocus").strip() == str(window)
    return wait_until(focused, timeout, interval=0.1)


def find_visible_window(title):
    """The id of a visible window with exactly this title, or None."""
    ids = xdotool("search", "--onlyvisible", "--name", "^" + title + "$").split()
    return ids[0] if ids else None


def wait_for_visible_window(title, timeout=10.0):
    """Waits until a visible window with this title exists; returns its id.

    Polls gently, so as not to crowd the X server while the program starts."""
    return wait_until(lambda: find_visible_window(title), timeout, interval=0.1)


def visible_windows():
    """The ids of the program's visible windows: the main window, open menus and boxes."""
    return set(xdotool("search", "--onlyvisible", "--class", "lumeko").split())


def dismiss_box(box, title, program=None, key="Return", timeout=5.0):
    """Presses a key on a box until its title is gone or `program` has ended; True if so."""
    def gone():
        if program is not None and program.process.poll() is not None:
            return True
        xdotool("key", "--window", box, key)
        return find_visible_window(title) is None
    return wait_until(gone, timeout, 0.3)


def click_client(x, y):
    """Clicks the left mouse button at a point of the main window's client area."""
    xdotool("mousemove", CLIENT[0] + x, CLIENT[1] + y, "click", "1")


def open_menu(titles_right_of_file, settle=0.3, pause=0.1):
    """Opens a menu of the menu bar with F10 and Right, and gives it `settle` seconds to show."""
    # Alt with a letter plays a key in this program; F10 opens 文件(&F).
    xdotool("key", "F10")
    time.sleep(0.3)
    for _ in range(titles_right_of_file):
        xdotool("key", "Right")
        time.sleep(pause)
    time.sleep(settle)


def choose_from_menu(titles_right_of_file, *keys, settle=0.3):
    """Opens a menu of the menu bar from the keyboard, then presses keys in it."""
    open_menu(titles_right_of_file, settle)
    for key in keys:
        xdotool("key", key)
        time.sleep(0.15)


def open_file_menu_with_mouse(window):
    """Clicks 文件(&F), the first title of the window's menu bar, and waits for the menu."""
    before = visible_windows()
    xdotool("mousemove", "--window", window, 20, 10, "click", "1")
    if not wait_until(lambda: visible_windows() - before, 5):
        raise AssertionError("the File menu did not open")


def type_file_name(dialog, path):
    """Types a path into a file dialog and accepts it."""
    focus_window(dialog)
    time.sleep(0.3)
    xdotool("type", "--delay", "10", path)
    xdotool("key", "Return")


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
        # A data folder of its own, where the program keeps an unsaved take: nothing of one
        # test's run reaches another's start, nor the user's own folder. A test that starts
        # the program again on the same data passes XDG_DATA_HOME.
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(self.workdir, "data"))
        env.update(env_update or {})
        self.process = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        text=True, env=env)
        self.window = None

    def wait_for_window(self, title=MAIN_TITLE, timeout=15.0):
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


def is_note_on(message):
    """Whether a packed message starts a note (a note-on of velocity 0 ends one)."""
    return message & 0xF0 == 0x90 and message >> 16 != 0


# The instruments 新建 gives the 16 channels, and the one channel 0 plays after the start.
PRESET_PROGRAMS = [0, 16, 24, 34, 48, 50, 52, 61, 80, 0, 85, 89, 91, 97, 101, 102]
START_PROGRAM = 9


def preset_messages(channel_0_program=PRESET_PROGRAMS[0]):
    """The messages that set the 16 channels to 新建's presets, channel 0 to this instrument."""
    expected = []
    for channel, program in enumerate(PRESET_PROGRAMS):
        if channel == 0:
            program = channel_0_program
        expected += [program_change(channel, program), control_change(channel, 7, 100),
                     control_change(channel, 10, 64), control_change(channel, 91, 0),
                     control_change(channel, 93, 0), control_change(channel, 1, 0),
                     control_change(channel, 64, 0)]
    return expected


def start_up_messages():
    """What the program sends as it starts: 新建's presets, then the start instrument."""
    return preset_messages() + [program_change(0, START_PROGRAM)]


def copy_program_with_song(song_name, song_bytes):
    """Copies the program into a new folder whose song list holds one song; returns both paths."""
    # The song's name may be bytes, for a name in another encoding than the file system's.
    folder = tempfile.mkdtemp(prefix="lumeko-e2e-")
    songs = os.path.join(folder, "录制")
    os.mkdir(songs)
    with open(os.path.join(os.fsencode(songs), os.fsencode(song_name)), "wb") as song:
        song.write(song_bytes)
    program = os.path.join(folder, "lumeko")
    shutil.copy2(PROGRAM, program)
    return folder, program


class SinkRecorder:
    """Records the null sink's monitor (16-bit stereo) while it is running."""

    def __init__(self):
        self.file = tempfile.NamedTemporaryFile(prefix="lumeko-sink-", suffix=".raw", delete=False)
        self.process = subprocess.Popen(
            ["parec", "-d", SINK_MONITOR, "--format=s16le", f"--rate={RATE}", "--channels=2",
             "--raw", "--latency-msec=10"], stdout=self.file)
        self.started = time.monotonic()

    def has_started(self):
        """Whether any sound data has arrived yet."""
        return os.path.getsize(self.file.name) > 0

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


class Screen:
    """A screenshot of the whole X screen, read as RGB pixels; kept at `path` when given."""

    def __init__(self, path=None):
        if path is None:
            with tempfile.NamedTemporaryFile(prefix="lumeko-screen-", suffix=".png",
                                             delete=False) as shot:
                path = shot.name
        self.path = path
        subprocess.run(["import", "-window", "root", self.path], check=True)
        info = subprocess.run(["identify", "-format", "%w %h", self.path], capture_output=True,
                              text=True, check=True).stdout.split()
        self.width = int(info[0])
        self.rgb = subprocess.run(["convert", self.path, "rgb:-"], capture_output=True,
                                  check=True).stdout

    def client_pixel(self, x, y):
        sx, sy = CLIENT[0] + x, CLIENT[1] + y
        i = (sy * self.width + sx) * 3
        return tuple(self.rgb[i:i + 3])

    def remove(self):
        os.unlink(self.path)


def screen_where(predicate, timeout=5.0, screen_type=Screen):
    """The first screenshot on which predicate holds, or else a last one."""
    # The window paints some time after a change.
    def shot():
        screen = screen_type()
        if predicate(screen):
            return screen
        screen.remove()
        return None
    return wait_until(shot, timeout, 0.2) or screen_type()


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


def pack_message(data):
    """Bytes of one MIDI message as the packed short message the program logs."""
    value = 0
    for i, byte in enumerate(data[:3]):
        value |= byte << (8 * i)
    return value


class JackServer:
    """A JACK server of its own name with the dummy back end, and a MIDI monitor on it."""

    # A few fixed names: a server killed before it could unregister leaves its name taken
    # in JACK's registry of servers (of which there are eight), and only a server of the
    # same name reclaims it.
    NAMES = [f"lumeko_e2e_{i}" for i in range(4)]

    def __init__(self):
        self.monitor = None
        self.received = []
        self.server = None
        self.claim = None
        errors = []
        for name in self.NAMES:
            # Tests running side by side must not share a name: a second server of the
            # same name fails, and until it has ended the first one's ports look like its own.
            if not self._claim(name):
                continue
            self.name = name
            self.env = dict(os.environ, JACK_DEFAULT_SERVER=name)
            with tempfile.TemporaryFile(mode="w+") as log:
                self.server = subprocess.Popen(
                    ["jackd", "--no-realtime", "-n", name, "-d", "dummy", "-r", "44100", "-p",
                     "256"], env=self.env, stdout=log, stderr=subprocess.STDOUT)
                if wait_until(lambda: self.server.poll() is not None or
                              "system:playback_1" in self.ports(), 20) and \
                        self.server.poll() is None:
                    return
                self.stop()
                log.seek(0)
                errors.append(log.read()[-300:])
        raise RuntimeError("no JACK server started:\n" + "\n".join(errors))

    def _claim(self, name):
        """Holds the name for this test until stop(); false when another test holds it."""
        claim = open(os.path.join(tempfile.gettempdir(), f"{name}.lock"), "w")
        try:
            fcntl.flock(claim, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except BlockingIOError:
            claim.close()
            return False
        self.claim = claim
        return True

    def ports(self):
        return subprocess.run(["jack_lsp"], env=self.env, capture_output=True,
                              text=True).stdout

    def start_monitor(self, client="lumeko_dump"):
        self.monitor = subprocess.Popen(["jack_midi_dump", client], env=self.env,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                        text=True)
        self.reader = threading.Thread(target=self._read, args=(self.monitor.stdout,),
                                       daemon=True)
        self.reader.start()
        if not wait_until(lambda: f"{client}:input" in self.ports(), 10):
            raise RuntimeError("jack_midi_dump did not register its port")

    def _read(self, stream):
        # Lines such as "   64: 90 24 64": the frame, then the bytes in hex.
        for line in stream:
            match = re.match(r"\s*\d+:\s*((?:[0-9a-fA-F]{2}\s*)+)", line)
            if match:
                self.received.append(pack_message([int(b, 16) for b in match.group(1).split()]))

    def stop_monitor(self):
        if self.monitor:
            self.monitor.terminate()
            self.monitor.wait()
            self.reader.join(timeout=2)
            self.monitor.stdout.close()
            self.monitor = None

    def stop(self):
        self.stop_monitor()
        if self.server is not None and self.server.poll() is None:
            # Given time, the server unregisters its name.
            self.server.terminate()
            try:
                self.server.wait(timeout=15)
            except subprocess.TimeoutExpired:
                self.server.kill()
                self.server.wait()
        if self.claim:
            self.claim.close()
            self.claim = None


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

    def start_showing(self, *args, title=MAIN_TITLE, **kwargs):
        """Starts the program and waits until it shows a window whose title matches `title`
        (a regular expression, matched whole).

        The window's id is left in program.window."""
        program = self.start(*args, **kwargs)
        # Generous: the sanitizer build starting beside other tests on a busy machine.
        deadline = time.monotonic() + 30
        while not program.wait_for_window(title, timeout=0):
            if program.process.poll() is not None or time.monotonic() > deadline:
                program.process.kill()
                _, err = program.process.communicate()
                self.fail(f"no window \"{title}\" appeared; exit status "
                          f"{program.process.returncode}, stderr:\n{err}")
            time.sleep(0.1)
        return program


    def start_ready(self, *args, **kwargs):
        """Starts the program, waits for its start-up messages and focuses its window."""
        program = self.start_showing(*args, **kwargs)
        wait_until(lambda: len(program.packed()) >= len(start_up_messages()), 5)
        focus_window(program.window)
        return program

    def start_sink_recorder(self):
        """Starts recording the null sink and waits until the recording runs."""
        recorder = SinkRecorder()
        self.assertTrue(wait_until(recorder.has_started, 5),
                        "the recording of the null sink did not start")
        return recorder

    def assert_closes_cleanly(self, program, timeout=5.0):
        """Closes the window as its title-bar button does and checks the exit status is 0."""
        program.close_window()
        status, _, err = program.wait(timeout)
        self.assertEqual(status, 0, err)


class JackTestCase(ProgramTestCase):
    """Gives each test a JACK server of its own, which the programs find by its name."""

    def setUp(self):
        super().setUp()
        self.jack = JackServer()
        self.addCleanup(self.jack.stop)
        patcher = unittest.mock.patch.dict(os.environ, {"JACK_DEFAULT_SERVER": self.jack.name})
        patcher.start()
        self.addCleanup(patcher.stop)

    def tearDown(self):
        # The programs close as a user closes them, so that they leave the JACK server
        # before it stops; whatever is left is killed.
        for program in self.programs:
            if program.process.poll() is None and program.window:
                program.close_window()
                try:
                    program.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    pass
        super().tearDown()

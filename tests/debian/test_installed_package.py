"""The Debian package installed on this machine, then purged.

Installs LUMEKO_DEB with apt-get (as root, or through sudo), checks what it put where,
starts the installed program under Xvfb and plays a key into the PulseAudio null sink,
asks lumeko-vrk and xdg-mime, and purges the package again whatever happened: the purge
must leave none of its files. Runs under scripts/with-test-env; scripts/test runs it after
scripts/package-debian.
"""

import os
import re
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from lumeko_e2e import ProgramTestCase, note_off, note_on, peak, xdotool  # noqa: E402

DEB = os.environ.get("LUMEKO_DEB", "")
AS_ROOT = [] if os.geteuid() == 0 else ["sudo"]
MAJOR_7TH_ON_Q = [36, 40, 43, 47]
INSTALLED = [
    "/usr/bin/lumeko", "/usr/bin/lumeko-vrk", "/usr/lib/lumeko/lumeko",
    "/usr/lib/lumeko/Lumeko说明.txt", "/usr/lib/lumeko/Lumeko-ReadMe.txt",
    "/usr/lib/lumeko/录制/小星星.vrk", "/usr/lib/lumeko/translations/qtbase_zh_CN.qm",
    "/usr/share/applications/lumeko.desktop", "/usr/share/mime/packages/lumeko.xml",
    "/usr/share/icons/hicolor/256x256/apps/lumeko.png",
    "/usr/share/icons/hicolor/scalable/apps/lumeko.svg",
    "/usr/share/metainfo/org.lumeko.Lumeko.metainfo.xml",
    "/usr/share/man/man1/lumeko.1.gz", "/usr/share/man/man1/lumeko-vrk.1.gz",
    "/usr/share/doc/lumeko/copyright",
]


def apt_get(*args):
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    return subprocess.run([*AS_ROOT, "apt-get", "-y", "-q", *args], env=env,
                          capture_output=True, text=True)


def run(*args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, timeout=60, **kwargs)


@unittest.skipUnless(DEB, "LUMEKO_DEB names no package to install")
class InstalledPackage(ProgramTestCase):
    @classmethod
    def setUpClass(cls):
        cls.home = tempfile.mkdtemp(prefix="lumeko-deb-home-")
        installed = apt_get("install", os.path.abspath(DEB))
        if installed.returncode != 0:
            apt_get("purge", "lumeko")
            raise AssertionError(f"apt-get install failed:\n{installed.stdout}{installed.stderr}")
        cls.files = run("dpkg", "-L", "lumeko").stdout.splitlines()

    @classmethod
    def tearDownClass(cls):
        purged = apt_get("purge", "lumeko")
        left = [path for path in cls.files
                if os.path.lexists(path) and not os.path.isdir(path)]
        left += [path for path in ("/usr/lib/lumeko", "/usr/share/doc/lumeko")
                 if os.path.lexists(path)]
        status = run("dpkg-query", "-W", "-f=${Status}", "lumeko").stdout
        if purged.returncode != 0 or left or status.strip() not in ("", "unknown ok not-installed"):
            raise AssertionError(f"apt-get purge left the package behind: status {status!r}, "
                                 f"files {left}\n{purged.stdout}{purged.stderr}")

    def test_the_package_installs_its_files_and_recommends_a_soundfont(self):
        for path in INSTALLED:
            self.assertTrue(os.path.exists(path), path)
        self.assertEqual(os.path.realpath("/usr/bin/lumeko"), "/usr/lib/lumeko/lumeko")
        self.assertEqual(os.path.realpath("/usr/lib/lumeko/translations/qtbase_zh_CN.qm"),
                         "/usr/share/qt6/translations/qtbase_zh_CN.qm")
        fields = run("dpkg-query", "-W", "-f=${Depends}\n${Recommends}", "lumeko").stdout
        depends, recommends = fields.split("\n")
        self.assertEqual(recommends, "fluid-soundfont-gm | timgm6mb-soundfont")
        # Found by dh_shlibdeps from the program's libraries.
        for library in ("libqt6widgets6", "libfluidsynth3", "librtmidi"):
            self.assertIn(library, depends)

    def test_the_manual_pages_describe_every_option_of_help(self):
        for command, page in (("lumeko", "lumeko.1.gz"), ("lumeko-vrk", "lumeko-vrk.1.gz")):
            help_text = run(command, "--help").stdout
            manual = run("man", "-P", "cat", f"/usr/share/man/man1/{page}",
                         env=dict(os.environ, MANWIDTH="200", LANG="C.UTF-8")).stdout
            options = set(re.findall(r"--[a-z][a-z-]+", help_text))
            self.assertTrue(options, f"{command} --help names no options")
            for option in sorted(options):
                self.assertIn(option, manual, f"{page} lacks {option}")

    def test_the_installed_program_starts_and_a_key_sounds(self):
        # The SoundFont the program finds by itself: the package recommends one.
        program = self.start_ready(program="/usr/bin/lumeko", soundfont=None,
                                   env_update={"HOME": self.home})
        before = len(program.packed())
        recorder = self.start_sink_recorder()
        xdotool("keydown", "q")
        time.sleep(0.6)
        xdotool("keyup", "q")
        time.sleep(0.3)
        samples = recorder.stop()
        self.assertEqual(program.packed()[before:], [note_on(0, n) for n in MAJOR_7TH_ON_Q] +
                         [note_off(0, n) for n in MAJOR_7TH_ON_Q])
        self.assertGreater(peak(samples), 1000, "the installed program stayed silent")
        self.assert_closes_cleanly(program)

    def test_lumeko_vrk_reads_a_shipped_song(self):
        events = run("lumeko-vrk", "events", "/usr/lib/lumeko/录制/小星星.vrk")
        self.assertEqual(events.returncode, 0, events.stderr)
        lines = events.stdout.splitlines()
        self.assertGreater(len(lines), 10)
        for line in lines:
            self.assertRegex(line, r"^\d+\.\d{6} (\d|[1-3]\d|4[0-3]|9999)$")

    def test_recordings_open_with_lumeko(self):
        env = dict(os.environ, HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   XDG_DATA_HOME=os.path.join(self.home, ".local/share"))
        env.pop("XDG_CURRENT_DESKTOP", None)
        # The shared MIME database, brought up to date by the package's trigger.
        with open("/usr/share/mime/globs2", encoding="utf-8") as globs:
            self.assertIn("application/x-lumeko-recording:*.vrk", globs.read())
        self.assertEqual(run("xdg-mime", "query", "default", "application/x-lumeko-recording",
                             env=env).stdout.strip(), "lumeko.desktop")
        self.assertEqual(run("appstreamcli", "validate", "--no-net",
                             "/usr/share/metainfo/org.lumeko.Lumeko.metainfo.xml").returncode, 0)
        self.assertEqual(run("desktop-file-validate",
                             "/usr/share/applications/lumeko.desktop").stdout, "")


if __name__ == "__main__":
    unittest.main()

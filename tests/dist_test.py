#!/usr/bin/env python3
"""The release files that `make dist` made, each unpacked and used as the
person it is for would use it.

Usage: dist_test.py DIST VERSION NODE CHROMIUM OBJDUMP LIBNO_PAUSES [WINE WINESERVER] [unittest options]

- SHA256SUMS verifies every release file, and names exactly them.
- The Debian package is this version's, with both games and the player's
  README.
- The Windows zip holds both games, a player's README.txt and LICENSE.txt
  with Windows line ends; the games need no library beyond Windows' own.
  With wine, the adventure plays from the unpacked folder: a new immortal
  signed in and saved, and signed in again after a reload.
- The web zip, served by a plain static server, shows the adventure's
  first screen in headless Chromium.
- The source unpacks into one folder, without anything a build or a game
  made, and builds the adventure with `make play RUN='test -x'`.
"""
import functools
import gzip
import http.server
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile
import threading
import unittest
import urllib.request
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_files import files_in  # noqa: E402
from game_run import play_piped, wine_environment  # noqa: E402
from roster_check import read_roster  # noqa: E402

DIST = VERSION = NODE = CHROMIUM = OBJDUMP = NO_PAUSES = WINE = WINESERVER = None
SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The libraries every Windows has; the games must need no other.
WINDOWS_OWN = {"kernel32.dll", "msvcrt.dll"}
# A new immortal, saved on quitting; the key first is for cmd.exe's pause.
NEW_CHARACTER = "X" + "Newbie\ny\nNew Man\nNewt\n25\nq\n"


def release_files():
    return {"windows": "thalorian-%s-windows-x86_64.zip" % VERSION, "web": "thalorian-%s-web.zip" % VERSION,
            "source": "thalorian-%s.tar.gz" % VERSION}


def unpacked(case, archive):
    """A release zip unpacked into a temporary folder, as a player does:
    the folder it holds."""
    folder = tempfile.mkdtemp(prefix="thalorian-dist-")
    case.addCleanup(shutil.rmtree, folder)
    with zipfile.ZipFile(os.path.join(DIST, archive)) as zipped:
        zipped.extractall(folder)
    [top] = os.listdir(folder)
    case.assertEqual(top, archive[:-len(".zip")])
    # zipfile keeps no permissions; a player's unzip keeps the programs runnable.
    top = os.path.join(folder, top)
    for name in os.listdir(top):
        if name.endswith(".exe"):
            os.chmod(os.path.join(top, name), 0o755)
    return top


class Checksums(unittest.TestCase):
    def test_the_checksums_verify_every_release_file(self):
        run = subprocess.run(["sha256sum", "--check", "--strict", "SHA256SUMS"], cwd=DIST,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=60)
        self.assertEqual(run.returncode, 0, run.stdout)
        with open(os.path.join(DIST, "SHA256SUMS")) as f:
            named = sorted(line.split("  ", 1)[1].rstrip("\n") for line in f)
        [deb] = [name for name in os.listdir(DIST) if name.endswith(".deb")]
        self.assertTrue(deb.startswith("thalorian_%s_" % VERSION), deb)
        self.assertEqual(named, sorted(list(release_files().values()) + [deb]))


class WindowsZip(unittest.TestCase):
    def test_it_holds_both_games_and_the_players_texts(self):
        folder = unpacked(self, release_files()["windows"])
        self.assertEqual(sorted(os.listdir(folder)), ["LICENSE.txt", "README.txt", "thalorian.exe",
                                                      "thalorian_duel.exe"])
        for name in ("README.txt", "LICENSE.txt"):
            with open(os.path.join(folder, name), "rb") as f:
                text = f.read()
            self.assertEqual(text.count(b"\n"), text.count(b"\r\n"), name + " has a line end without CR")
            self.assertTrue(text.endswith(b"\r\n"), name)
        with open(os.path.join(folder, "README.txt"), "rb") as f:
            readme = f.read().decode("ascii")
        self.assertIn("Thalorian %s for Windows" % VERSION, readme)
        for word in ("thalorian.exe", "thalorian_duel.exe", "immortals.dat", "player1.dat", "LICENSE.txt"):
            self.assertIn(word, readme)
        with open(os.path.join(SOURCE, "LICENSE"), "rb") as f:
            licence = f.read()
        self.assertEqual(files_in(folder)["LICENSE.txt"], licence.replace(b"\n", b"\r\n"))

    def test_the_games_need_nothing_but_windows(self):
        folder = unpacked(self, release_files()["windows"])
        for game in ("thalorian.exe", "thalorian_duel.exe"):
            run = subprocess.run([OBJDUMP, "-p", os.path.join(folder, game)], stdout=subprocess.PIPE, text=True,
                                 check=True, timeout=60)
            needed = {line.split(":", 1)[1].strip().lower() for line in run.stdout.splitlines()
                      if line.strip().startswith("DLL Name:")}
            self.assertTrue(needed, game + ": no imports found")
            self.assertLessEqual(needed, WINDOWS_OWN, game)


class WindowsZipUnderWine(unittest.TestCase):
    """The unpacked games played under wine, in a wine folder where nothing
    else was ever installed."""

    @classmethod
    def setUpClass(cls):
        if WINE is None:
            raise AssertionError("wine and wineserver not given")

    def test_the_adventure_signs_in_saves_and_reloads_from_the_unpacked_folder(self):
        folder = unpacked(self, release_files()["windows"])
        game = os.path.join(folder, "thalorian.exe")
        env = wine_environment(WINE, WINESERVER, NO_PAUSES, game)
        first = play_piped([WINE, game], NEW_CHARACTER, folder, env, timeout=120)
        self.assertEqual((first.status, first.err), (0, ""))
        self.assertIn("Enter character name: ", first.out)
        roster = read_roster(os.path.join(folder, "immortals.dat"))
        self.assertEqual([(r["name"], r["nickname"]) for r in roster][-1], ("New Man", "Newt"))
        saved = files_in(folder)["immortals.dat"]
        # Started again, the game finds him in the roster it saved, and saves
        # the same roster back.
        again = play_piped([WINE, game], "X" + "New Man\nq\n", folder, env, timeout=120)
        self.assertEqual((again.status, again.err), (0, ""))
        self.assertIn("Enter your name: Immortal Found.", again.out.replace("\r\n", "\n"))
        self.assertEqual(files_in(folder)["immortals.dat"], saved)


class DebianPackage(unittest.TestCase):
    def test_it_installs_both_games_of_this_version_with_the_players_readme(self):
        [deb] = [os.path.join(DIST, name) for name in os.listdir(DIST) if name.endswith(".deb")]
        fields = subprocess.run(["dpkg-deb", "--field", deb, "Package", "Version"], stdout=subprocess.PIPE,
                                text=True, check=True, timeout=60)
        self.assertEqual(fields.stdout, "Package: thalorian\nVersion: %s\n" % VERSION)
        root = tempfile.mkdtemp(prefix="thalorian-dist-deb-")
        self.addCleanup(shutil.rmtree, root)
        subprocess.run(["dpkg-deb", "--extract", deb, root], check=True, timeout=60)
        for game in ("thalorian", "thalorian_duel"):
            said = subprocess.run([os.path.join(root, "usr", "games", game), "--version"], stdout=subprocess.PIPE,
                                  text=True, check=True, timeout=60)
            self.assertEqual(said.stdout, "%s (Thalorian) %s\n" % (game, VERSION))
        with gzip.open(os.path.join(root, "usr", "share", "doc", "thalorian", "README.md.gz")) as packed:
            readme = packed.read()
        with open(os.path.join(SOURCE, "README.md"), "rb") as f:
            self.assertEqual(readme, f.read())


class StaticHost:
    """A plain static web server for a folder, on 127.0.0.1, in a thread."""

    class Files(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    class Server(http.server.ThreadingHTTPServer):
        def handle_error(self, request, client_address):
            # A browser may close a connection it no longer needs.
            if not isinstance(sys.exc_info()[1], ConnectionError):
                super().handle_error(request, client_address)

    def __init__(self, folder):
        self.server = self.Server(("127.0.0.1", 0), functools.partial(self.Files, directory=folder))
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class WebZip(unittest.TestCase):
    def test_its_page_shows_the_adventure_when_served_as_it_is(self):
        folder = unpacked(self, release_files()["web"])
        for name in ("index.html", "HOSTING.txt", "LICENSE.txt", "thalorian.wasm", "thalorian_duel.wasm"):
            self.assertTrue(os.path.isfile(os.path.join(folder, name)), name)
        with open(os.path.join(folder, "HOSTING.txt")) as f:
            self.assertIn("Thalorian %s in the browser" % VERSION, f.read())
        host = StaticHost(folder)
        self.addCleanup(host.close)
        with urllib.request.urlopen(host.url + "thalorian.wasm", timeout=30) as answer:
            self.assertEqual(answer.headers["Content-Type"], "application/wasm")
        run = subprocess.run([NODE, os.path.join(SOURCE, "tests", "dist_page.mjs"), host.url, CHROMIUM],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=180)
        self.assertEqual(run.returncode, 0, run.stdout)


class SourceTarball(unittest.TestCase):
    def test_it_holds_the_source_alone_and_builds_the_adventure(self):
        name = release_files()["source"]
        top = name[:-len(".tar.gz")]
        folder = tempfile.mkdtemp(prefix="thalorian-dist-source-")
        self.addCleanup(shutil.rmtree, folder)
        with tarfile.open(os.path.join(DIST, name)) as tar:
            members = tar.getnames()
            tar.extractall(folder, filter="data")
        self.assertEqual({member.split("/", 1)[0] for member in members}, {top})
        paths = {member.split("/", 1)[1] for member in members if "/" in member}
        for needed in ("CMakeLists.txt", "Makefile", "README.md", "LICENSE", "web/package-lock.json",
                       "adventure/main.cpp", "tests/debian_packages"):
            self.assertIn(needed, paths)
        made_by_play = [path for path in paths if path.split("/", 1)[0] in ("build", "dist", ".git")
                        or path.startswith(("build-", "web/node_modules/"))
                        or ("/" not in path and path.endswith((".dat", ".tmp")))]
        self.assertEqual(made_by_play, [])

        # The player's first command, with nothing of the make that runs this test.
        env = {key: value for key, value in os.environ.items() if key not in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL")}
        source = os.path.join(folder, top)
        run = subprocess.run(["make", "play", "RUN=test -x", "JOBS=2"], cwd=source, env=env,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=600)
        self.assertEqual(run.returncode, 0, run.stdout[-3000:])
        version = subprocess.run([os.path.join(source, "build", "thalorian"), "--version"], stdout=subprocess.PIPE,
                                 text=True, check=True, timeout=60)
        self.assertEqual(version.stdout, "thalorian (Thalorian) %s\n" % VERSION)


if __name__ == "__main__":
    given = sys.argv[1:7]
    if len(given) < 6 or not os.path.isdir(given[0]):
        sys.stderr.write("usage: %s DIST VERSION NODE CHROMIUM OBJDUMP LIBNO_PAUSES [WINE WINESERVER] "
                         "[unittest options]\n" % sys.argv[0])
        sys.exit(2)
    DIST, VERSION, NODE, CHROMIUM, OBJDUMP, NO_PAUSES = given
    del sys.argv[1:7]
    if len(sys.argv) > 2 and os.path.isfile(sys.argv[1]) and os.path.isfile(sys.argv[2]):
        WINE, WINESERVER = sys.argv[1:3]
        del sys.argv[1:3]
    unittest.main(verbosity=2)

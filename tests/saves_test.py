#!/usr/bin/env python3
"""Saves that nothing can destroy, tried as a hostile or unlucky player would:
roster files that exist but cannot be used, special files, a second game on
a save in use, symlinked saves, leftovers of the old fixed temporary name,
folders that refuse the save, games quitting together, and lines too big to
hold. Every run must end with a clear error or the right file.

Usage: saves_test.py THALORIAN THALORIAN_DUEL LIBNO_PAUSES [unittest options]
"""
import os
import pwd
import resource
import shutil
import stat
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_files import GameFolder, files_in  # noqa: E402
from game_run import (GAMES, close_pipes, game_environment, play_piped, start_piped, take_arguments,  # noqa: E402
                      type_all)
from roster_check import immortal, read_roster, roster_text  # noqa: E402

ADVENTURE = DUEL = NO_PAUSES = None
RUN_LIMIT = 30  # seconds: every run here ends by itself well within this
PAIRS = int(os.environ.get("SAVES_PAIRS", "200"))

HERO = immortal("Hero", "Hero", 100000, 100000, 1000, 1000, 5, kills=3)
PREY = immortal("Weak Ling", "Weakling", 1, 1, 1, 0, 0)
ROSTER = roster_text([HERO, PREY])
NEW_CHARACTER = "Nobody\ny\nNew Man\nNewt\n25\n"
DUEL_BATTLE = "\nHero\n\nWeak Ling\n" + "1 " * 8 + "\n"


def unprivileged():
    """The command prefix that runs a game as an ordinary player, '' when
    this already is one, or None when no way to drop root is at hand."""
    if os.geteuid() != 0:
        return []
    nobody = pwd.getpwnam("nobody")
    if shutil.which("setpriv"):
        return ["setpriv", "--reuid=%d" % nobody.pw_uid, "--regid=%d" % nobody.pw_gid, "--clear-groups"]
    if shutil.which("runuser"):
        return ["runuser", "-u", "nobody", "--"]
    return None


def sanitized(program):
    """Whether the game was built with AddressSanitizer, whose allocator
    does not hand an exhausted memory back to the game."""
    with open(program, "rb") as f:
        return b"__asan_init" in f.read()


class Saves(GameFolder):
    FOLDER_PREFIX = "thalorian-saves-"

    def play(self, program, typed, prefix=(), limit_memory=None, folder=None):
        def limits():
            if limit_memory:
                resource.setrlimit(resource.RLIMIT_AS, (limit_memory, limit_memory))
        return play_piped(list(prefix) + [program], typed, folder or self.folder, game_environment(NO_PAUSES),
                          RUN_LIMIT, preexec_fn=limits)

    def assert_refused_at_start(self, run, said, program_name="thalorian"):
        status, shown, err = run
        self.assertEqual((status, err), (1, "%s: %s\n" % (program_name, said)))
        if program_name == "thalorian":
            self.assertEqual(shown, "")

    def as_player(self):
        prefix = unprivileged()
        if prefix is None:
            self.skipTest("no setpriv or runuser to play as an ordinary player")
        os.chmod(self.folder, 0o777)
        return prefix


class UnusableFiles(Saves):
    def test_special_files_are_refused_before_the_title(self):
        cases = [
            ("a folder", lambda p: os.mkdir(p), "Is a directory"),
            ("a FIFO", lambda p: os.mkfifo(p), "not a regular file"),
            ("a link to a device", lambda p: os.symlink("/dev/zero", p), "not a regular file"),
            ("a loop of links", lambda p: os.symlink("immortals.dat", p), "Too many levels of symbolic links"),
        ]
        for what, make, reason in cases:
            with self.subTest(what):
                make(self.path("immortals.dat"))
                run = self.play(ADVENTURE, NEW_CHARACTER + "q\n")
                self.assert_refused_at_start(run, "cannot read immortals.dat: " + reason)
                self.assertEqual(os.listdir(self.folder), ["immortals.dat"])
                (os.rmdir if what == "a folder" else os.remove)(self.path("immortals.dat"))

    def test_a_roster_the_player_may_not_read_is_not_replaced(self):
        prefix = self.as_player()
        self.write("immortals.dat", ROSTER)
        os.chmod(self.path("immortals.dat"), 0)
        run = self.play(ADVENTURE, NEW_CHARACTER + "q\n", prefix)
        self.assert_refused_at_start(run, "cannot read immortals.dat: Permission denied")
        os.chmod(self.path("immortals.dat"), 0o644)
        self.assertEqual(files_in(self.folder), {"immortals.dat": ROSTER.encode()})

    def test_the_duel_refuses_a_player_file_it_cannot_use(self):
        self.write("player1.dat", ROSTER)
        os.mkfifo(self.path("player2.dat"))
        status, shown, err = self.play(DUEL, DUEL_BATTLE)
        self.assertEqual((status, err), (1, "thalorian_duel: cannot read player2.dat: not a regular file\n"))
        self.assertNotIn("Player 1 enter your name", shown)
        self.assertEqual(self.read("player1.dat"), ROSTER.encode())


class SaveTargets(Saves):
    def test_a_link_at_the_old_temporary_name_is_never_written_through(self):
        self.write("victim.txt", "keep me\n")
        os.symlink("victim.txt", self.path("immortals.dat.tmp"))
        status, _, err = self.play(ADVENTURE, NEW_CHARACTER + "q\n")
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(self.read("victim.txt"), b"keep me\n")
        self.assertTrue(os.path.islink(self.path("immortals.dat.tmp")))
        self.assertEqual(read_roster(self.path("immortals.dat"))[-1]["name"], "New Man")

    def test_a_symlinked_save_is_saved_where_it_lives(self):
        os.makedirs(self.path("synced"))
        self.write("synced/mine.dat", ROSTER)
        os.chmod(self.path("synced/mine.dat"), 0o600)
        os.symlink("synced/mine.dat", self.path("immortals.dat"))
        status, _, err = self.play(ADVENTURE, NEW_CHARACTER + "q\n")
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(os.readlink(self.path("immortals.dat")), "synced/mine.dat")
        self.assertEqual([r["name"] for r in read_roster(self.path("synced/mine.dat"))],
                         ["Hero", "Weak Ling", "New Man"])
        self.assertEqual(stat.S_IMODE(os.stat(self.path("synced/mine.dat")).st_mode), 0o600)
        self.assertEqual(sorted(os.listdir(self.path("synced"))), ["mine.dat"])

    def test_a_folder_that_refuses_the_save_keeps_the_old_file(self):
        prefix = self.as_player()
        self.write("immortals.dat", ROSTER)
        os.chmod(self.folder, 0o555)
        status, shown, err = self.play(ADVENTURE, "Hero\nq\n", prefix)
        os.chmod(self.folder, 0o755)
        self.assertTrue(shown.endswith("Destination: \n\nFile could not be opened."), shown[-80:])
        self.assertEqual((status, err), (1, "thalorian: cannot save immortals.dat: Permission denied\n"))
        self.assertEqual(files_in(self.folder), {"immortals.dat": ROSTER.encode()})

    def test_the_duel_saves_both_files_or_neither(self):
        self.write("player1.dat", roster_text([HERO]))
        os.makedirs(self.path("away"))
        self.write("away/player2.dat", roster_text([PREY]))
        os.symlink("away/player2.dat", self.path("player2.dat"))
        prefix = self.as_player()
        os.chmod(self.path("away"), 0o555)
        status, shown, err = self.play(DUEL, DUEL_BATTLE, prefix)
        os.chmod(self.path("away"), 0o755)
        self.assertIn("You cut off Weakling's head.", shown)
        self.assertTrue(shown.endswith("File could not be opened.File could not be opened."), shown[-80:])
        self.assertEqual((status, err), (1, "thalorian_duel: cannot save player1.dat: player2.dat could not be saved\n"
                                            "thalorian_duel: cannot save player2.dat: Permission denied\n"))
        self.assertEqual(self.read("player1.dat"), roster_text([HERO]).encode())
        self.assertEqual(self.read("away/player2.dat"), roster_text([PREY]).encode())


class TwoGames(Saves):
    CLOCK = 1000  # the calendar second that seeds every game's dice here

    def start(self, program, folder):
        return start_piped([program], folder, game_environment(NO_PAUSES, self.CLOCK))

    def test_a_second_game_on_a_save_in_use_touches_nothing(self):
        self.write("immortals.dat", ROSTER)
        self.write("player1.dat", ROSTER)
        os.symlink("immortals.dat", self.path("player2.dat"))
        first = self.start(ADVENTURE, self.folder)
        try:
            # The first game holds its roster before it shows anything.
            first.stdin.write(b"Hero\n")
            first.stdin.flush()
            self.assertIn(b"Please change to full screen mode.", first.stdout.read1(4096))
            run = self.play(ADVENTURE, NEW_CHARACTER + "q\n")
            self.assert_refused_at_start(run, "immortals.dat is in use by another game")
            status, _, err = self.play(DUEL, DUEL_BATTLE)
            self.assertEqual((status, err), (1, "thalorian_duel: player2.dat is in use by another game\n"))
            self.assertEqual(files_in(self.folder),
                             {"immortals.dat": ROSTER.encode(), "player1.dat": ROSTER.encode(),
                              "player2.dat": ROSTER.encode()})
        finally:
            _, err = first.communicate(b"q\n", timeout=RUN_LIMIT)
        self.assertEqual((first.returncode, err), (0, b""))
        self.assertEqual(self.read("immortals.dat"), ROSTER.encode())

    def quit_together(self, folder, scripts):
        games = [self.start(ADVENTURE, folder) for _ in scripts]
        for game, typed in zip(games, scripts):
            type_all(game, typed)
        for game in games:
            game.stdout.read()
            err = game.stderr.read()
            close_pipes(game)
            self.assertEqual((game.wait(RUN_LIMIT), err), (0, b""))
        return files_in(folder)

    def test_games_quitting_together_leave_one_whole_roster(self):
        """Two games with no roster yet, each making a character and quitting
        at once: the roster left is one game's whole save, or, when one game
        had saved before the other started, the second game's save of the
        first one's roster."""
        scripts = ["Nobody\ny\nPlayer %d\nP%d\n25\nq\n" % (n, n) for n in (1, 2)]
        outcomes = {}
        for name, order in (("first alone", [0]), ("second alone", [1]), ("first, then second", [0, 1]),
                            ("second, then first", [1, 0])):
            folder = self.path(name.replace(" ", "-").replace(",", ""))
            os.mkdir(folder)
            for number in order:
                left = self.quit_together(folder, [scripts[number]])
            outcomes[left["immortals.dat"]] = name
        counts = dict.fromkeys(list(outcomes.values()) + ["anything else"], 0)
        for pair in range(PAIRS):
            folder = self.path("pair%d" % pair)
            os.mkdir(folder)
            left = self.quit_together(folder, scripts)
            counts[outcomes.get(left.get("immortals.dat"), "anything else")] += 1
            self.assertEqual(list(left), ["immortals.dat"])
            shutil.rmtree(folder)
        print("\n%d pairs of games quitting together in one folder: %s"
              % (PAIRS, ", ".join("%s %d" % count for count in counts.items())), file=sys.stderr)
        self.assertEqual(counts["anything else"], 0)


class HugeLines(Saves):
    MEMORY = 256 << 20  # the address space a game gets here
    LINE = 320 << 20    # more than that can hold

    def setUp(self):
        super().setUp()
        if sanitized(ADVENTURE):
            self.skipTest("AddressSanitizer's allocator ends the game itself when memory runs out")

    def test_a_typed_line_beyond_memory_ends_the_game_cleanly(self):
        status, _, err = self.play(ADVENTURE, b"x" * self.LINE + b"\nn\nq\n", limit_memory=self.MEMORY)
        self.assertEqual((status, err), (1, "thalorian: out of memory\n"))
        self.assertEqual(os.listdir(self.folder), [])

    def test_a_stored_line_beyond_memory_ends_the_game_cleanly(self):
        text = b"x" * self.LINE + b"\n"
        self.write("immortals.dat", text)
        status, shown, err = self.play(ADVENTURE, "q\n", limit_memory=self.MEMORY)
        self.assertEqual((status, shown, err), (1, "", "thalorian: out of memory\n"))
        self.assertEqual(os.path.getsize(self.path("immortals.dat")), len(text))


if __name__ == "__main__":
    ADVENTURE, DUEL, NO_PAUSES = take_arguments(GAMES)
    unittest.main()

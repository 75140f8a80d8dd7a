#!/usr/bin/env python3
"""Saves that nothing can destroy, tried as a hostile or unlucky player would:
roster files that exist but cannot be used, special files, a second game on
a save in use, symlinked saves, a second user of a shared folder, folders
that refuse the save, a file size limit, games started together with or
without a roster, leftovers of killed games, and lines too big to hold.
Every run must end with a clear error or the right file, and no immortal
may be lost.

Usage: saves_test.py THALORIAN THALORIAN_DUEL LIBNO_PAUSES [unittest options]
"""
import collections
import os
import re
import resource
import shutil
import signal
import socket
import stat
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_files import (GameFolder, files_in, is_kept_save_of, is_temporary_of,  # noqa: E402
                        without_saves_in_progress)
from game_run import (GAMES, close_pipes, game_environment, play_piped, start_piped, take_arguments,  # noqa: E402
                      type_all)
from roster_check import immortal, read_roster, roster_text  # noqa: E402

ADVENTURE = DUEL = NO_PAUSES = None
RUN_LIMIT = 30  # seconds: every run here ends by itself well within this
# Ordinary players of this machine's tests: two users and a group that one of
# them shares with the owner of a roster. No account is needed for them.
PLAYER_A, PLAYER_B, SHARED_GROUP = 64001, 64002, 64100

HERO = immortal("Hero", "Hero", 100000, 100000, 1000, 1000, 5, kills=3)
PREY = immortal("Weak Ling", "Weakling", 1, 1, 1, 0, 0)
ROSTER = roster_text([HERO, PREY])
NEW_CHARACTER = "Nobody\ny\nNew Man\nNewt\n25\n"
DUEL_BATTLE = "\nHero\n\nWeak Ling\n" + "1 " * 8 + "\n"
ROSTERS = ("immortals.dat", "player1.dat", "player2.dat")
# Games started together (how many, how often) in folders without a roster,
# SAVES_TOGETHER="2x200,5x50"; then as many pairs as the first row in
# folders with one.
TOGETHER = [(int(games), int(rounds), {}) for games, rounds in
            (row.split("x") for row in os.environ.get("SAVES_TOGETHER", "2x200,5x50").split(","))]
TOGETHER.append((2, TOGETHER[0][1], {"immortals.dat": ROSTER}))


class Playable:
    """The built games and the preload library copied where every user may
    read them: the clone itself may live in a folder only its owner can
    enter, and then a game run as another user could not be started, or
    would run without its pauses skipped."""
    folder = None

    @classmethod
    def copy(cls):
        cls.folder = tempfile.mkdtemp(prefix="thalorian-playable-")
        os.chmod(cls.folder, 0o755)
        for program in (ADVENTURE, DUEL, NO_PAUSES):
            shutil.copy(program, cls.folder)
            os.chmod(os.path.join(cls.folder, os.path.basename(program)), 0o755)

    @classmethod
    def path(cls, program):
        return os.path.join(cls.folder, os.path.basename(program))


def as_user(uid, groups=()):
    """The command prefix that runs a program as the player `uid`."""
    return ["setpriv", "--reuid=%d" % uid, "--regid=%d" % uid] + (
        ["--groups=" + ",".join(map(str, groups))] if groups else ["--clear-groups"])


def sanitized(program):
    """Whether the game was built with AddressSanitizer, whose allocator
    does not hand an exhausted memory back to the game."""
    with open(program, "rb") as f:
        return b"__asan_init" in f.read()


class Saves(GameFolder):
    FOLDER_PREFIX = "thalorian-saves-"

    def play(self, program, typed, prefix=(), limits=None, folder=None):
        if prefix:
            program = Playable.path(program)
        return play_piped(list(prefix) + [program], typed, folder or self.folder, self.environment(prefix),
                          RUN_LIMIT, preexec_fn=limits)

    def environment(self, prefix=(), clock=None):
        return game_environment(Playable.path(NO_PAUSES) if prefix else NO_PAUSES, clock)

    def assert_refused_at_start(self, run, said, program_name="thalorian"):
        status, shown, err = run
        self.assertEqual((status, err), (1, "%s: %s\n" % (program_name, said)))
        if program_name == "thalorian":
            self.assertEqual(shown, "")

    def as_player(self, uid=PLAYER_A, groups=(), folder_mode=0o1777):
        """The prefix that plays as an ordinary player, once it is proven that
        the preload library reaches such a player's programs; the test's
        folder is then open to every player, as /tmp is, unless told
        otherwise."""
        if os.geteuid() != 0:
            self.skipTest("only root can play as other players here")
        if not shutil.which("setpriv"):
            self.skipTest("no setpriv to play as an ordinary player")
        prefix = as_user(uid, groups)
        maps = subprocess.run(prefix + ["cat", "/proc/self/maps"], env=self.environment(prefix),
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=RUN_LIMIT, check=True)
        self.assertIn(Playable.path(NO_PAUSES).encode(), maps.stdout, maps.stderr)
        os.chmod(self.folder, folder_mode)
        return prefix

    def entries(self):
        """The folder as it is: each file's contents, each link's target."""
        return {name: os.readlink(self.path(name)) if os.path.islink(self.path(name)) else self.read(name)
                for name in sorted(os.listdir(self.folder))}

    def kept_save(self, err, roster="immortals.dat"):
        """The save that a game named on standard error, kept beside `roster`."""
        kept = re.search(r"this game is saved in (\S+)\n", err)
        self.assertIsNotNone(kept, err)
        self.assertTrue(is_kept_save_of(roster, os.path.basename(kept.group(1))), err)
        return read_roster(os.path.join(self.folder, kept.group(1)))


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

    def test_what_is_no_plain_file_is_named_so(self):
        """Links the system follows but whose text leads nowhere (the game's
        own standard input), and sockets, are no plain files either."""
        run = play_piped([ADVENTURE, "--roster", "/dev/stdin"], NEW_CHARACTER + "q\n", self.folder,
                         self.environment(), RUN_LIMIT)
        self.assert_refused_at_start(run, "cannot read /dev/stdin: not a regular file")
        listening = socket.socket(socket.AF_UNIX)
        try:
            listening.bind(self.path("immortals.dat"))
            self.assert_refused_at_start(self.play(ADVENTURE, NEW_CHARACTER + "q\n"),
                                         "cannot read immortals.dat: not a regular file")
        finally:
            listening.close()
        self.assertEqual(os.listdir(self.folder), ["immortals.dat"])

    def test_a_roster_the_player_may_not_read_is_not_replaced(self):
        prefix = self.as_player()
        self.write("immortals.dat", ROSTER)
        os.chmod(self.path("immortals.dat"), 0)
        run = self.play(ADVENTURE, NEW_CHARACTER + "q\n", prefix)
        self.assert_refused_at_start(run, "cannot read immortals.dat: Permission denied")
        os.chmod(self.path("immortals.dat"), 0o644)
        self.assertEqual(files_in(self.folder), {"immortals.dat": ROSTER.encode()})

    def test_the_duel_refuses_either_player_file_it_cannot_use(self):
        for unusable, usable in (("player1.dat", "player2.dat"), ("player2.dat", "player1.dat")):
            with self.subTest(unusable):
                self.write(usable, ROSTER)
                os.mkfifo(self.path(unusable))
                status, shown, err = self.play(DUEL, DUEL_BATTLE)
                self.assertEqual((status, err), (1, "thalorian_duel: cannot read %s: not a regular file\n" % unusable))
                self.assertNotIn("Player 1 enter your name", shown)
                os.remove(self.path(unusable))
                self.assertEqual(files_in(self.folder), {usable: ROSTER.encode()})
                os.remove(self.path(usable))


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

    def test_a_save_that_can_only_fail_stops_the_game_before_the_title(self):
        """A folder the player may not write, directly or through a link:
        found out before an hour of play is lost, not after."""
        prefix = self.as_player()
        os.makedirs(self.path("locked"))
        self.write("locked/mine.dat", ROSTER)
        self.write("locked/immortals.dat", ROSTER)
        cases = [("a roster in a read-only folder", "locked"),
                 ("a link into a read-only folder", "."),
                 ("no roster in a read-only folder", "bare")]
        os.makedirs(self.path("bare"))
        os.symlink("locked/mine.dat", self.path("immortals.dat"))
        for folder in ("locked", "bare"):
            os.chmod(self.path(folder), 0o555)
        before = files_in(self.path("locked"))
        try:
            for what, folder in cases:
                with self.subTest(what):
                    run = self.play(ADVENTURE, NEW_CHARACTER + "q\n", prefix, folder=self.path(folder))
                    self.assert_refused_at_start(run, "cannot save immortals.dat: Permission denied")
                    self.assertEqual(files_in(self.path("locked")), before)
                    self.assertEqual(os.listdir(self.path("bare")), [])
        finally:
            for folder in ("locked", "bare"):
                os.chmod(self.path(folder), 0o755)

    def test_a_duel_file_in_a_folder_the_player_cannot_write_stops_it_before_the_battle(self):
        self.write("player1.dat", roster_text([HERO]))
        os.makedirs(self.path("away"))
        self.write("away/player2.dat", roster_text([PREY]))
        os.symlink("away/player2.dat", self.path("player2.dat"))
        prefix = self.as_player()
        os.chown(self.path("player1.dat"), PLAYER_A, PLAYER_A)
        os.chmod(self.path("away"), 0o555)
        status, shown, err = self.play(DUEL, DUEL_BATTLE, prefix)
        os.chmod(self.path("away"), 0o755)
        self.assertEqual((status, err), (1, "thalorian_duel: cannot save player2.dat: Permission denied\n"))
        self.assertNotIn("Player 1 enter your name", shown)
        self.assertEqual(self.read("player1.dat"), roster_text([HERO]).encode())
        self.assertEqual(sorted(os.listdir(self.folder)), ["away", "player1.dat", "player2.dat"])

    def test_a_folder_the_player_may_enter_but_not_list_takes_a_save(self):
        """A folder of mode 0300: the game cannot list or read it, yet may
        create, rename and remove its files there."""
        prefix = self.as_player()
        os.makedirs(self.path("dark"))
        self.write("dark/immortals.dat", ROSTER)
        os.chown(self.path("dark/immortals.dat"), PLAYER_A, PLAYER_A)
        os.chown(self.path("dark"), PLAYER_A, PLAYER_A)
        os.chmod(self.path("dark"), 0o300)
        status, _, err = self.play(ADVENTURE, NEW_CHARACTER + "q\n", prefix, folder=self.path("dark"))
        self.assertEqual((status, err), (0, ""))
        self.assertEqual([r["name"] for r in read_roster(self.path("dark/immortals.dat"))],
                         ["Hero", "Weak Ling", "New Man"])
        self.assertEqual(os.listdir(self.path("dark")), ["immortals.dat"])

    def test_a_file_size_limit_is_a_failed_save(self):
        roster = roster_text([HERO] + [immortal("Prey %d" % n, "Prey", 1, 1, 1, 0, 0) for n in range(39)])
        self.write("immortals.dat", roster)
        limit = len(roster) // 2

        def small_files():
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
        status, shown, err = self.play(ADVENTURE, "Hero\nq\n", limits=small_files)
        self.assertTrue(shown.endswith("Destination: \n\nFile could not be opened."), shown[-80:])
        self.assertEqual((status, err), (1, "thalorian: cannot save immortals.dat: File too large\n"))
        self.assertEqual(files_in(self.folder), {"immortals.dat": roster.encode()})

    def test_a_shared_roster_keeps_its_group(self):
        """A roster another member of the group made, saved by this player:
        the owner cannot be kept, the group and the permissions are."""
        prefix = self.as_player(PLAYER_B, groups=[SHARED_GROUP], folder_mode=0o775)
        os.chown(self.folder, 0, SHARED_GROUP)
        self.write("immortals.dat", ROSTER)
        os.chown(self.path("immortals.dat"), PLAYER_A, SHARED_GROUP)
        os.chmod(self.path("immortals.dat"), 0o664)
        status, _, err = self.play(ADVENTURE, NEW_CHARACTER + "q\n", prefix)
        self.assertEqual((status, err), (0, ""))
        saved = os.stat(self.path("immortals.dat"))
        self.assertEqual((saved.st_uid, saved.st_gid, stat.S_IMODE(saved.st_mode)), (PLAYER_B, SHARED_GROUP, 0o664))
        self.assertEqual(read_roster(self.path("immortals.dat"))[-1]["name"], "New Man")


class SharedFolder(Saves):
    """Player A plays in a folder player B may write too; B would make A's
    save overwrite another of A's files. A's save replaces only what A's
    game read, and is kept and named when it cannot."""

    def start_as(self, uid, typed, umask=None, groups=()):
        """A's game, started with `typed` and waiting at its destination menu."""
        prefix = as_user(uid, groups)
        command = [Playable.path(ADVENTURE)]
        if umask is not None:
            command = ["sh", "-c", "umask %03o; exec \"$0\"" % umask] + command
        game = start_piped(prefix + command, self.folder, self.environment(prefix))
        game.stdin.write(typed.encode())
        game.stdin.flush()
        shown = b""
        while b"Destination: " not in shown:
            chunk = game.stdout.read1(65536)
            self.assertTrue(chunk, shown[-200:])
            shown += chunk
        return game

    def finish(self, game):
        _, err = game.communicate(b"q\n", timeout=RUN_LIMIT)
        return game.returncode, err.decode()

    def plant_link(self):
        """Player B makes immortals.dat a link to A's notes."""
        subprocess.run(as_user(PLAYER_B) + ["ln", "-s", "notes.txt", "immortals.dat"], cwd=self.folder, check=True)

    def setUp(self):
        super().setUp()
        self.as_player(PLAYER_A)
        self.write("notes.txt", "A's own notes\n")
        os.chown(self.path("notes.txt"), PLAYER_A, PLAYER_A)

    def test_a_link_planted_where_a_new_roster_would_go(self):
        os.chmod(self.folder, 0o1777)
        game = self.start_as(PLAYER_A, NEW_CHARACTER)
        self.plant_link()
        status, err = self.finish(game)
        self.assertEqual(status, 1)
        self.assertTrue(err.startswith("thalorian: cannot save immortals.dat: another game made it"), err)
        self.assertEqual(self.read("notes.txt"), b"A's own notes\n")
        self.assertEqual(self.kept_save(err)[-1]["name"], "New Man")

    def test_a_roster_swapped_for_a_link_while_the_game_is_played(self):
        """The folder's owner may swap a player's roster even in a sticky
        folder: the game then keeps its save aside."""
        self.write("immortals.dat", ROSTER)
        os.chown(self.path("immortals.dat"), PLAYER_A, PLAYER_A)
        game = self.start_as(PLAYER_A, NEW_CHARACTER)
        os.remove(self.path("immortals.dat"))
        os.symlink("notes.txt", self.path("immortals.dat"))
        status, err = self.finish(game)
        self.assertEqual(status, 1)
        self.assertTrue(err.startswith("thalorian: cannot save immortals.dat: it was moved or replaced"), err)
        self.assertEqual(self.read("notes.txt"), b"A's own notes\n")
        self.assertEqual([r["name"] for r in self.kept_save(err)], ["Hero", "Weak Ling", "New Man"])

    def test_a_link_another_user_planted_is_never_followed(self):
        """B plants immortals.dat in a sticky folder as a link to where A's
        (or root's) game would write: to A's notes, to another roster of A's,
        or to a file of B's choosing. No game follows it: each stops before
        the title and names the link and its owner."""
        self.write("mine.dat", ROSTER)
        os.chown(self.path("mine.dat"), PLAYER_A, PLAYER_A)
        said = "cannot read immortals.dat: the link immortals.dat belongs to user %d, another user of a shared " \
               "folder" % PLAYER_B
        for target in ("notes.txt", "mine.dat", "made_by_b.dat"):
            for who, prefix in (("A", as_user(PLAYER_A)), ("root", ())):
                with self.subTest(target=target, player=who):
                    subprocess.run(as_user(PLAYER_B) + ["ln", "-sfn", target, "immortals.dat"], cwd=self.folder,
                                   check=True)
                    before = self.entries()
                    self.assert_refused_at_start(self.play(ADVENTURE, NEW_CHARACTER + "q\n", prefix), said)
                    self.assertEqual(self.entries(), before)
                    self.assertFalse(os.path.exists(self.path("made_by_b.dat")))

    def test_a_folder_anyone_may_rename_in_is_refused_before_the_title(self):
        """Without the sticky bit, anyone may rename anything in a folder
        that anyone may write: no check can make a save safe there."""
        os.chmod(self.folder, 0o777)
        said = ("cannot save %s: anyone may replace the files of its folder; keep the roster in a folder of your "
                "own, or in one with the sticky bit (chmod +t)")
        for start in ({}, {"immortals.dat": ROSTER}):
            with self.subTest(with_a_roster=bool(start)):
                for name, text in start.items():
                    self.write(name, text)
                before = files_in(self.folder)
                self.assert_refused_at_start(self.play(ADVENTURE, NEW_CHARACTER + "q\n", as_user(PLAYER_A)),
                                             said % "immortals.dat")
                self.assertEqual(files_in(self.folder), before)
        self.write("player1.dat", ROSTER)
        self.write("player2.dat", ROSTER)
        status, _, err = self.play(DUEL, DUEL_BATTLE, as_user(PLAYER_A))
        self.assertEqual((status, err), (1, "thalorian_duel: " + said % "player1.dat" + "\n"))

    def test_a_save_in_progress_is_the_players_alone(self):
        """While A plays, his save's own file is his alone, whatever his
        umask: B, who shares A's group, cannot open it. Just before it takes
        the roster's name, it gets the roster's permissions and group, or a
        new file's usual permissions."""
        os.chown(self.folder, 0, SHARED_GROUP)
        os.chmod(self.folder, 0o1777)
        cases = [("a shared roster", 0o002, 0o664, 0o664), ("a new roster", 0o022, None, 0o644),
                 ("a new roster, umask 002", 0o002, None, 0o664)]
        for what, umask, roster_mode, saved_mode in cases:
            with self.subTest(what):
                for name in os.listdir(self.folder):
                    if name != "notes.txt":
                        os.remove(self.path(name))
                if roster_mode is not None:
                    self.write("immortals.dat", ROSTER)
                    os.chown(self.path("immortals.dat"), PLAYER_A, SHARED_GROUP)
                    os.chmod(self.path("immortals.dat"), roster_mode)
                game = self.start_as(PLAYER_A, NEW_CHARACTER, umask=umask, groups=[SHARED_GROUP])
                saving = [n for n in os.listdir(self.folder) if is_temporary_of("immortals.dat", n)]
                self.assertEqual(len(saving), 1, os.listdir(self.folder))
                self.assertEqual(stat.S_IMODE(os.stat(self.path(saving[0])).st_mode), 0o600)
                peek = subprocess.run(as_user(PLAYER_B, [SHARED_GROUP]) + ["cat", saving[0]], cwd=self.folder,
                                      stdout=subprocess.PIPE, stderr=subprocess.PIPE)
                self.assertNotEqual(peek.returncode, 0, "another user read a save in progress")
                status, err = self.finish(game)
                self.assertEqual((status, err), (0, ""))
                saved = os.stat(self.path("immortals.dat"))
                self.assertEqual((saved.st_uid, stat.S_IMODE(saved.st_mode)), (PLAYER_A, saved_mode))
                if roster_mode is not None:
                    self.assertEqual(saved.st_gid, SHARED_GROUP)

    def test_a_roster_of_another_player_in_a_sticky_folder_is_refused_before_the_title(self):
        os.chmod(self.folder, 0o1777)
        self.write("immortals.dat", ROSTER)
        os.chown(self.path("immortals.dat"), PLAYER_B, PLAYER_B)
        os.chmod(self.path("immortals.dat"), 0o666)
        run = self.play(ADVENTURE, NEW_CHARACTER + "q\n", as_user(PLAYER_A))
        self.assert_refused_at_start(run, "cannot save immortals.dat: it belongs to another user of a shared folder")
        self.assertEqual(sorted(os.listdir(self.folder)), ["immortals.dat", "notes.txt"])


class TwoGames(Saves):
    CLOCK = 1000  # the calendar second that seeds every game's dice here

    def start(self, program, folder):
        return start_piped([program], folder, self.environment(clock=self.CLOCK))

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
            self.assertEqual(without_saves_in_progress(files_in(self.folder), ROSTERS),
                             {"immortals.dat": ROSTER.encode(), "player1.dat": ROSTER.encode(),
                              "player2.dat": ROSTER.encode()})
        finally:
            _, err = first.communicate(b"q\n", timeout=RUN_LIMIT)
        self.assertEqual((first.returncode, err), (0, b""))
        self.assertEqual(files_in(self.folder), {"immortals.dat": ROSTER.encode(), "player1.dat": ROSTER.encode(),
                                                 "player2.dat": ROSTER.encode()})

    def quit_together(self, folder, scripts):
        """Starts one game for each script at once; what each said on
        standard error, by its exit status."""
        games = [self.start(ADVENTURE, folder) for _ in scripts]
        for game, typed in zip(games, scripts):
            type_all(game, typed)
        ends = []
        for game in games:
            game.stdout.read()
            err = game.stderr.read().decode()
            close_pipes(game)
            ends.append((game.wait(RUN_LIMIT), err))
        return ends

    def whereabouts(self, folder, character, status, err):
        """Where a game's new character is now: in the roster, in the save
        the game kept and named, nowhere because the game was refused before
        it began, or lost."""
        self.folder = folder
        if status == 0 and err == "":
            return "roster" if character in [r["name"] for r in read_roster(self.path("immortals.dat"))] else "lost"
        if err == "thalorian: immortals.dat is in use by another game\n":
            return "refused"
        kept = self.kept_save(err)
        return "kept save" if kept and kept[-1]["name"] == character else "lost"

    def start_together(self, home, games, rounds, start):
        """`rounds` times, `games` games started together in a fresh folder
        holding `start`, each making a character and quitting; then one more
        game that ends at once. Counts where every character is."""
        names = ["Player %d" % n for n in range(1, games + 1)]
        scripts = ["Nobody\ny\n%s\nP\n25\nq\n" % name for name in names]
        counts = collections.Counter()
        for number in range(rounds):
            folder = os.path.join(home, "round%d" % number)
            os.mkdir(folder)
            for name, text in start.items():
                with open(os.path.join(folder, name), "w") as f:
                    f.write(text)
            ends = self.quit_together(folder, scripts)
            for name, (status, err) in zip(names, ends):
                counts[self.whereabouts(folder, name, status, err)] += 1
            kept = files_in(folder)
            kept.pop("immortals.dat", None)
            self.assertTrue(all(is_kept_save_of("immortals.dat", name) for name in kept), sorted(kept))
            play_piped([ADVENTURE], "", folder, self.environment(), RUN_LIMIT)
            self.assertEqual({n: d for n, d in files_in(folder).items() if n != "immortals.dat"}, kept,
                             "a later game removed a kept save")
            shutil.rmtree(folder)
        self.folder = home
        return counts

    def test_games_started_together_lose_no_immortal(self):
        """Games started together in one folder, without a roster and with
        one, each making a character and quitting: every character is in
        the roster, or in a save its game kept and named, which every later
        game leaves alone; the second game on a roster in use is refused
        before it begins."""
        home = self.folder
        for games, rounds, start in TOGETHER:
            counts = self.start_together(home, games, rounds, start)
            print("\n%d games at once x %d %s: characters %s" % (
                games, rounds, "with a roster" if start else "without one",
                ", ".join("%s %d" % c for c in sorted(counts.items()))), file=sys.stderr)
            self.assertNotIn("lost", counts)

    def test_a_kept_save_outlives_every_later_game(self):
        """A game kept its save aside because another game made the roster
        meanwhile. Later games, one that quits at once and one refused as
        cheated, leave it where it is."""
        first = self.start(ADVENTURE, self.folder)
        first.stdin.write(NEW_CHARACTER.encode())
        first.stdin.flush()
        self.assertIn(b"Please change to full screen mode.", first.stdout.read1(4096))
        self.assertEqual(self.play(ADVENTURE, "Second\ny\nSecond\nS\n25\nq\n")[0], 0)
        _, err = first.communicate(b"q\n", timeout=RUN_LIMIT)
        self.assertEqual(first.returncode, 1)
        kept = self.kept_save(err.decode())
        self.play(ADVENTURE, "")
        self.write("immortals.dat", self.read("immortals.dat").replace(b"\n25\n", b"\n26\n", 1).replace(
            b"\n1\n", b"\n2\n", 1))
        self.assertIn("You have cheated.", self.play(ADVENTURE, "Hero\nq\n")[1])
        self.assertEqual(self.kept_save(err.decode()), kept)


class LeftOvers(Saves):
    def test_the_next_game_removes_what_killed_games_left(self):
        """Each game killed while it plays leaves its save's file; the next
        game on the roster removes it, and the last game leaves nothing."""
        self.write("immortals.dat", ROSTER)
        for _ in range(10):
            game = start_piped([ADVENTURE], self.folder, self.environment())
            game.stdin.write(b"Hero\n")
            game.stdin.flush()
            self.assertIn(b"Please change to full screen mode.", game.stdout.read1(4096))
            game.kill()
            game.wait(RUN_LIMIT)
            close_pipes(game)
            game.stdin.close()
            left = [name for name in os.listdir(self.folder) if name != "immortals.dat"]
            self.assertEqual(len(left), 1, left)
        status, _, err = self.play(ADVENTURE, "Hero\nq\n")
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(files_in(self.folder), {"immortals.dat": ROSTER.encode()})


class HugeLines(Saves):
    MEMORY = 256 << 20  # the address space a game gets here
    LINE = 320 << 20    # more than that can hold

    def setUp(self):
        super().setUp()
        if sanitized(ADVENTURE):
            self.skipTest("AddressSanitizer's allocator ends the game itself when memory runs out")

    def limit_memory(self):
        resource.setrlimit(resource.RLIMIT_AS, (self.MEMORY, self.MEMORY))

    def test_a_typed_line_beyond_memory_is_cut_to_a_name(self):
        """A name is kept to its first few thousand bytes; the rest of the
        line is read and dropped, so memory never runs out."""
        status, shown, err = self.play(ADVENTURE, b"x" * self.LINE + b"\nn\nq\n", limits=self.limit_memory)
        self.assertEqual((status, err), (0, ""))
        self.assertIn("Name does not exist.", shown)
        self.assertEqual(os.listdir(self.folder), [])

    def test_a_stored_line_beyond_memory_is_damage(self):
        text = b"x" * self.LINE + b"\n"
        self.write("immortals.dat", text)
        status, shown, err = self.play(ADVENTURE, "q\n", limits=self.limit_memory)
        self.assertEqual((status, shown, err),
                         (0, "You have cheated. Goodbye.\n", "thalorian: refused immortals.dat: larger than 1 MiB\n"))
        self.assertEqual(os.path.getsize(self.path("immortals.dat")), len(text))


# Reports the peak memory (KiB) of the command it runs to the file it is given.
PEAK_MEMORY = ("import resource, subprocess, sys\n"
               "status = subprocess.run(sys.argv[2:]).returncode\n"
               "open(sys.argv[1], 'w').write(str(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss))\n"
               "sys.exit(status)\n")
MOST_MEMORY = 64 << 10  # KiB a game may take to refuse any roster file


class HostileRosters(Saves):
    """Roster files no game wrote: each is refused as damaged, left as it
    was, named with what was found, and read in bounded memory and time."""

    def refused(self, program, name, said, typed="q\n"):
        """Plays `program` on the damaged `name`; returns its peak memory."""
        before = self.read(name)
        peak = os.path.join(self.folder, "peak")
        run = play_piped([sys.executable, "-c", PEAK_MEMORY, peak, program], typed, self.folder,
                         self.environment(), RUN_LIMIT)
        story = "You have cheated. Goodbye.\n" if program == ADVENTURE else "cheated."
        self.assertEqual((run.status, run.err), (0, "%s: refused %s: %s\n" % (os.path.basename(program), name, said)))
        self.assertIn(story, run.out)
        self.assertEqual(self.read(name), before)
        with open(peak) as f:
            kilobytes = int(f.read())
        os.remove(peak)
        if not sanitized(program):
            self.assertLess(kilobytes, MOST_MEMORY)
        return kilobytes

    def test_control_characters_in_names(self):
        cases = [
            ("an escape in a name", {"name": "Hero\x1b[2J"}, "record 1's name"),
            ("a terminal title", {"nickname": "\x1b]0;owned\x07"}, "record 1's nickname"),
            ("the clipboard (OSC 52)", {"nickname": "\x1b]52;c;cm0gLXJmIH4=\x07"}, "record 1's nickname"),
            ("DEL", {"name": "He\x7fro"}, "record 1's name"),
            ("a NUL byte", {"name": "He\x00ro"}, "record 1's name"),
            ("a CR inside", {"nickname": "He\rro"}, "record 1's nickname"),
            ("a C1 control in UTF-8", {"nickname": "He\xc2\x9bro"}, "record 1's nickname"),
        ]
        for what, change, where in cases:
            with self.subTest(what):
                self.write("immortals.dat", roster_text([dict(HERO, **change), PREY]))
                self.refused(ADVENTURE, "immortals.dat", "a control character in " + where)
        self.write("player1.dat", roster_text([PREY, dict(HERO, nickname="\x1b]52;c;eA==\x07")]))
        self.write("player2.dat", ROSTER)
        self.refused(DUEL, "player1.dat", "a control character in record 2's nickname", DUEL_BATTLE)
        self.write("immortals.dat", roster_text([dict(HERO, name="Tab\tHero"), PREY]))
        status, _, err = self.play(ADVENTURE, "Tab\tHero\nq\n")
        self.assertEqual((status, err), (0, ""), "a tab is text")

    def test_a_huge_line_is_refused_in_bounded_memory(self):
        self.write("immortals.dat", ROSTER.encode() + b"x" * (64 << 20) + b"\n")
        kilobytes = self.refused(ADVENTURE, "immortals.dat", "larger than 1 MiB")
        print("\na roster with a 64 MiB line refused with a peak of %d KiB" % kilobytes, file=sys.stderr)

    def test_a_roster_that_grows_while_it_is_read_is_refused(self):
        """Another program keeps appending to the roster: the game reads no
        more than a roster can hold, and ends."""
        self.write("immortals.dat", ROSTER)
        stop = threading.Event()

        def append():
            with open(self.path("immortals.dat"), "ab") as f:
                while not stop.is_set():
                    f.write(b"\n" * 65536)
                    f.flush()
        writer = threading.Thread(target=append)
        writer.start()
        try:
            while os.path.getsize(self.path("immortals.dat")) <= 1 << 20:
                time.sleep(0.001)
            game = play_piped([ADVENTURE], "q\n", self.folder, self.environment(), RUN_LIMIT)
        finally:
            stop.set()
            writer.join()
        self.assertEqual((game.status, game.out, game.err),
                         (0, "You have cheated. Goodbye.\n", "thalorian: refused immortals.dat: larger than 1 MiB\n"))


if __name__ == "__main__":
    ADVENTURE, DUEL, NO_PAUSES = take_arguments(GAMES)
    Playable.copy()
    try:
        unittest.main()
    finally:
        shutil.rmtree(Playable.folder)

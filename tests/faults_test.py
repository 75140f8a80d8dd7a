#!/usr/bin/env python3
"""Every step of a save made to fail, or the game ended right there (killed,
or hung up), in both games, through the real file system: the preloaded
fault_injection library acts at one watched call of each run. Each time the
next game must find the old files or the new ones (a duel's two files both
old or both new), every save that standard error names must be there and
whole, a game that says nothing wrong must have saved, and nothing else may
stay once the next game has swept. A few faults that no table row can show
(a file swapped under the game, one planted where its save goes, a name
that leads to another device) are tried on their own.

Usage: faults_test.py THALORIAN THALORIAN_DUEL LIBNO_PAUSES LIBFAULT_INJECTION [unittest options]
"""
import os
import re
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_files import files_in, is_kept_save_of  # noqa: E402
from game_run import game_environment, play_piped, take_arguments  # noqa: E402
from roster_check import immortal, roster_text  # noqa: E402

ADVENTURE = DUEL = NO_PAUSES = FAULTS = None
RUN_LIMIT = 30
CLOCK = 1000  # the same dice in every run of a scene

HERO = immortal("Hero", "Hero", 100000, 100000, 1000, 1000, 5, kills=3)
PREY = immortal("Weak Ling", "Weakling", 1, 1, 1, 0, 0)
OTHER = immortal("Other Hero", "Other", 100, 100, 10, 10, 5)
ROSTER = roster_text([HERO, PREY])
NEW_CHARACTER = "Nobody\ny\nNew Man\nNewt\n25\nq\n"
BATTLE = "\nHero\n\nWeak Ling\n" + "1\n" * 60
ACTIONS = ("EIO", "KILL", "HUP")

# What each save does to the files, call by call, as the trace names them.
ADVENTURE_SAVE = ["lock file", "create immortals.dat.*.saving", "lock file", "write file", "fchown file",
                  "fchmod file", "fsync file", "rename immortals.dat", "fsync folder"]
NEW_ROSTER_SAVE = ["create immortals.dat.*.saving", "lock file", "write file", "fchmod file", "fsync file",
                   "rename immortals.dat", "fsync folder"]
DUEL_SAVE = (["lock file", "create player1.dat.*.saving", "lock file"] +
             ["lock file", "create player2.dat.*.saving", "lock file"] +
             ["write file", "fchown file", "fchmod file", "fsync file"] * 2 +
             ["create player1.dat.commit", "lock file", "write file", "fsync file", "fsync folder"] +
             ["create player2.dat.commit", "lock file", "write file", "fsync file", "fsync folder"] +
             ["rename player1.dat", "rename player2.dat", "fsync folder", "fsync folder",
              "unlink player1.dat.commit", "fsync folder", "unlink player2.dat.commit", "fsync folder"])


class Scene:
    """A game played from start files to its save."""

    def __init__(self, program, start, typed, steps):
        self.program, self.start, self.typed, self.steps = program, start, typed, steps


SCENES = {
    "adventure": Scene("adventure", {"immortals.dat": ROSTER}, NEW_CHARACTER, ADVENTURE_SAVE),
    "adventure without a roster": Scene("adventure", {}, NEW_CHARACTER, NEW_ROSTER_SAVE),
    "duel": Scene("duel", {"player1.dat": roster_text([OTHER, HERO]), "player2.dat": roster_text([PREY, OTHER])},
                  BATTLE, DUEL_SAVE),
}


class Faults(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="thalorian-faults-")
        self.runs = 0

    def tearDown(self):
        shutil.rmtree(self.home)

    def program(self, scene):
        return ADVENTURE if scene.program == "adventure" else DUEL

    def fresh_folder(self, files):
        self.runs += 1
        folder = os.path.join(self.home, "run%d" % self.runs)
        os.mkdir(folder)
        for name, text in files.items():
            with open(os.path.join(folder, name), "w") as f:
                f.write(text)
        return folder

    def play(self, scene, folder, typed, at=None, action=None, trace=None, then=(None, None)):
        """Plays with `action` at watched call `at` (and `then`, a second
        call and action), the calls traced to `trace`."""
        env = game_environment(NO_PAUSES + ":" + FAULTS, CLOCK)
        for name, value in (("THALORIAN_FAULT_AT", at), ("THALORIAN_FAULT", action), ("THALORIAN_FAULT_TRACE", trace),
                            ("THALORIAN_FAULT_AT2", then[0]), ("THALORIAN_FAULT2", then[1])):
            if value is not None:
                env[name] = str(value)
        return play_piped([self.program(scene)], typed, folder, env, RUN_LIMIT)

    def played(self, scene):
        """The scene played without a fault: its trace, and the files it saved."""
        folder = self.fresh_folder(scene.start)
        trace = os.path.join(self.home, "trace%d" % self.runs)
        run = self.play(scene, folder, scene.typed, trace=trace)
        self.assertEqual((run.status, run.err), (0, ""))
        with open(trace) as f:
            calls = [line.split(" ", 1)[1].strip() for line in f]
        return calls, files_in(folder)

    def rosters(self, scene, saved):
        return set(scene.start) | {name for name in saved if name.endswith(".dat")}

    def check_row(self, scene, saved, at, action):
        """One row: the fault `action` at watched call `at`, then the next
        game; what it finds must be one whole story."""
        folder = self.fresh_folder(scene.start)
        run = self.play(scene, folder, scene.typed, at=at, action=action)
        named = re.findall(r"this game is saved in (\S+)", run.err)
        for kept in named:
            self.assertTrue(is_kept_save_of(os.path.basename(kept).split(".saved-")[0], os.path.basename(kept)), kept)
            self.assertIn(files_in(folder).get(kept), saved.values(), "a kept save is not the game's save")
        if run.status == 0:
            self.assertEqual(run.err, "", "a game that ends well says nothing wrong")
        after = self.play(scene, folder, "")
        self.assertEqual(after.status, 0, after.err)
        files = files_in(folder)
        old = {name: text.encode() for name, text in scene.start.items()}
        rosters = self.rosters(scene, saved)
        stories = {"new" if files.get(name) == saved.get(name) else
                   "old" if files.get(name) == old.get(name) else "damaged" for name in rosters}
        self.assertEqual(len(stories), 1, "half a pair: %s" % sorted(files))
        self.assertNotIn("damaged", stories)
        if run.status == 0:
            self.assertEqual(stories, {"new"}, "a game that ended well did not save")
        self.assertEqual(set(files) - rosters, set(named), "left behind")
        return stories.pop()

    def check_scene(self, name):
        scene = SCENES[name]
        calls, saved = self.played(scene)
        self.assertEqual([re.sub(r"\.[A-Za-z0-9]{6}\.saving$", ".*.saving", call) for call in calls], scene.steps)
        found = {}
        for at in range(1, len(calls) + 1):
            for action in ACTIONS:
                with self.subTest(call=calls[at - 1], at=at, action=action):
                    story = self.check_row(scene, saved, at, action)
                    found[story] = found.get(story, 0) + 1
        print("\n%s: %d faults, what the next game found: %s" % (name, len(calls) * len(ACTIONS), found),
              file=sys.stderr)
        return calls, saved

    def test_the_adventure(self):
        self.check_scene("adventure")

    def test_the_adventure_without_a_roster(self):
        self.check_scene("adventure without a roster")

    def test_the_duel(self):
        self.check_scene("duel")

    def test_a_failed_step_is_a_failed_save(self):
        """The new file's sync and the folder's sync after the renames: a
        failure of either is told, never taken for a saved game."""
        scene = SCENES["adventure"]
        calls, _ = self.played(scene)
        for call in ("fsync file", "fsync folder"):
            with self.subTest(call):
                folder = self.fresh_folder(scene.start)
                run = self.play(scene, folder, scene.typed, at=calls.index(call) + 1, action="EIO")
                self.assertEqual(run.status, 1)
                self.assertTrue(run.err.startswith("thalorian: cannot save immortals.dat: Input/output error"),
                                run.err)
                self.assertTrue(run.out.endswith("File could not be opened."))

    def test_a_file_system_without_renames_that_keep_files(self):
        """Where a rename cannot refuse to replace, a new roster is made by a
        link, then the save's own name goes. Should that name stay, it is a
        second name of the roster, and the next game takes it away."""
        scene = SCENES["adventure without a roster"]
        calls, saved = self.played(scene)
        rename = calls.index("rename immortals.dat") + 1
        for then, left in (((None, None), {}), ((rename + 2, "EIO"), {"second name": 1})):
            with self.subTest(unlink_fails=then[0] is not None):
                folder = self.fresh_folder(scene.start)
                trace = os.path.join(self.home, "links%d" % self.runs)
                run = self.play(scene, folder, scene.typed, at=rename, action="EINVAL", trace=trace, then=then)
                self.assertEqual((run.status, run.err), (0, ""))
                with open(trace) as f:
                    self.assertEqual([line.split(" ")[1] for line in f][rename - 1:rename + 2],
                                     ["rename", "link", "unlink"])
                files = files_in(folder)
                self.assertEqual(files.pop("immortals.dat"), saved["immortals.dat"])
                self.assertEqual(len(files), len(left), sorted(files))
                self.assertEqual(self.play(scene, folder, "").status, 0)
                self.assertEqual(files_in(folder), saved)

    def test_a_roster_swapped_before_it_is_locked_is_the_one_played(self):
        """Another game saves between this game's opening of the roster and
        its lock: this game must hold and play the new roster, not the file
        that no longer has the name."""
        scene = SCENES["adventure"]
        calls, _ = self.played(scene)
        folder = self.fresh_folder(dict(scene.start, **{"replacement.dat": roster_text([OTHER])}))
        run = self.play(scene, folder, "Other Hero\nq\n", at=calls.index("lock file") + 1,
                        action="RENAME:replacement.dat:immortals.dat")
        self.assertEqual((run.status, run.err), (0, ""))
        self.assertIn("Immortal Found.", run.out)
        self.assertEqual(files_in(folder), {"immortals.dat": roster_text([OTHER]).encode()})

    def test_a_file_planted_where_the_save_goes_is_left_alone(self):
        """Another file appears at the very name a save's own file was to
        take: the game picks another name, and the other file stays."""
        scene = SCENES["adventure"]
        calls, saved = self.played(scene)
        folder = self.fresh_folder(scene.start)
        at = next(n for n, call in enumerate(calls, 1) if call.startswith("create "))
        trace = os.path.join(self.home, "planted")
        run = self.play(scene, folder, scene.typed, at=at, action="PLANT", trace=trace)
        self.assertEqual((run.status, run.err), (0, ""))
        with open(trace) as f:
            planted = f.read().splitlines()[at - 1].split(" ")[2]
        files = files_in(folder)
        self.assertEqual(files.pop(planted), b"planted\n")
        self.assertEqual(files, saved)

    def test_a_name_that_leads_to_another_device_is_another_file(self):
        """The same inode number on another device is another file: the save
        keeps its text aside rather than replace what the name leads to."""
        scene = SCENES["adventure"]
        calls, saved = self.played(scene)
        folder = self.fresh_folder(scene.start)
        run = self.play(scene, folder, scene.typed, at=calls.index("write file") + 1, action="DEVICE")
        self.assertEqual(run.status, 1)
        self.assertIn("cannot save immortals.dat: it was moved or replaced while the game was played", run.err)
        self.assertEqual(files_in(folder)["immortals.dat"], ROSTER.encode())


if __name__ == "__main__":
    ADVENTURE, DUEL, NO_PAUSES, FAULTS = take_arguments(("THALORIAN", "THALORIAN_DUEL", "LIBNO_PAUSES",
                                                         "LIBFAULT_INJECTION"))
    unittest.main()

"""The command-line words of both built games: --help (-h) and --version
answer on standard output, anything else but --no-hints, `--` and the files
a game may be given (the adventure's --roster FILE, the duel's two players'
files) is refused on standard error with status 2, and none of those starts
a game or touches a file; --no-hints and `--` start the game as it starts
without them, and the files named are the ones played with."""
import os
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_files import GameFolder, files_in, write_file  # noqa: E402
from game_run import GAMES, game_environment, play_piped, take_arguments  # noqa: E402
from programs_test import HERO, WEAKLING  # noqa: E402
from roster_check import roster_text  # noqa: E402

ADVENTURE = DUEL = NO_PAUSES = None

# Input that would play a whole game, had one started.
TYPED = {"thalorian": "Hero\nq\n", "thalorian_duel": "\nHero\n\nHero\n" + "1\n" * 40}
# What --help names of each game's files.
FILES = {"thalorian": ["immortals.dat"], "thalorian_duel": ["player1.dat", "player2.dat"]}
# Arguments, and why each game refuses them.
WRONG = [
    (["--bogus"], "unrecognized argument '--bogus'"),
    (["-H"], "unrecognized argument '-H'"),
    (["--HELP"], "unrecognized argument '--HELP'"),
    (["--help", "--version"], "unrecognized argument '--version'"),
    (["-h", "--help"], "unrecognized argument '--help'"),
    (["--no-hint"], "unrecognized argument '--no-hint'"),
    (["--", "--"], {"thalorian": "unrecognized argument '--'", "thalorian_duel": "name both players' files, or neither"}),
    ([""], {"thalorian": "unrecognized argument ''", "thalorian_duel": "name both players' files, or neither"}),
    (["immortals.dat"], {"thalorian": "unrecognized argument 'immortals.dat'",
                         "thalorian_duel": "name both players' files, or neither"}),
    (["--version", "extra"], {"thalorian": "unrecognized argument 'extra'",
                              "thalorian_duel": "name both players' files, or neither"}),
    (["a.dat", "b.dat", "c.dat"], {"thalorian": "unrecognized argument 'a.dat'",
                                   "thalorian_duel": "only two players fight"}),
    (["--roster"], {"thalorian": "option '--roster' needs a file",
                    "thalorian_duel": "unrecognized argument '--roster'"}),
    (["--roster="], {"thalorian": "option '--roster' needs a file",
                     "thalorian_duel": "unrecognized argument '--roster='"}),
    (["--roster", "a.dat", "--roster=b.dat"], {"thalorian": "option '--roster' given twice",
                                               "thalorian_duel": "unrecognized argument '--roster'"}),
]


def usage(name):
    if name == "thalorian":
        return "Usage: thalorian [--no-hints] [--roster FILE] [--help | --version]\n"
    return "Usage: thalorian_duel [--no-hints] [--help | --version] [PLAYER1_FILE PLAYER2_FILE]\n"


class Options(GameFolder):
    FOLDER_PREFIX = "thalorian-options-"

    def setUp(self):
        # Rosters in place, which a started game would read and rewrite.
        super().setUp()
        for name in ("immortals.dat", "player1.dat", "player2.dat"):
            self.write(name, roster_text([HERO]))
        self.before = files_in(self.folder)

    def run_game(self, program, args, stdout=subprocess.PIPE):
        """(name, status, standard output, standard error) of one run."""
        name = os.path.basename(program)
        run = play_piped([program, *args], TYPED[name], self.folder, game_environment(NO_PAUSES, clock=7),
                         timeout=60, stdout=stdout)
        self.assertEqual(files_in(self.folder), self.before)
        return name, run.status, run.out, run.err

    def test_version_and_help_answer_on_standard_output(self):
        for program in (ADVENTURE, DUEL):
            with self.subTest(program=program):
                name, status, out, err = self.run_game(program, ["--version"])
                self.assertEqual((status, err), (0, ""))
                self.assertRegex(out, r"\A" + re.escape(name) + r" \(Thalorian\) \d+\.\d+\.\d+\n\Z")
                name, status, out, err = self.run_game(program, ["--help"])
                self.assertEqual((status, err), (0, ""))
                self.assertTrue(out.startswith(usage(name)), out)
                for word in ["--help", "-h", "--version", "--no-hints"] + FILES[name]:
                    self.assertIn(word, out)
                for args in (["-h"], ["--no-hints", "--help"], ["-h", "--no-hints", "--"]):
                    self.assertEqual(self.run_game(program, args), (name, 0, out, ""), args)

    def test_any_other_argument_is_refused(self):
        for program in (ADVENTURE, DUEL):
            for args, why in WRONG:
                with self.subTest(program=program, args=args):
                    name, status, out, err = self.run_game(program, args)
                    self.assertEqual((status, out), (2, ""))
                    why = why if isinstance(why, str) else why[name]
                    self.assertEqual(err, f"{name}: {why}\n" + usage(name))

    def test_no_hints_and_the_end_of_options_start_the_game_as_without_them(self):
        for program in (ADVENTURE, DUEL):
            name = os.path.basename(program)
            runs = {}
            for args in ([], ["--no-hints"], ["--"], ["--no-hints", "--"]):
                folder = self.path("%s %s" % (name, " ".join(args)))
                os.mkdir(folder)
                for file, text in self.before.items():
                    write_file(folder, file, text)
                run = play_piped([program, *args], TYPED[name], folder, game_environment(NO_PAUSES, clock=7),
                                 timeout=60)
                runs[" ".join(args)] = (run, files_in(folder))
            with self.subTest(program=program):
                self.assertIn("Immortal Found.", runs[""][0].out, "the game did not play")
                for args, run in runs.items():
                    self.assertEqual(run, runs[""], args)

    def test_the_files_named_are_the_ones_played_with(self):
        """--roster FILE and the duel's two files: each game reads and saves
        the files named, in any folder, and leaves its own names alone."""
        os.makedirs(self.path("elsewhere"))
        cases = [(ADVENTURE, ["--roster", "elsewhere/mine.dat"], ["elsewhere/mine.dat"]),
                 (ADVENTURE, ["--roster=elsewhere/mine.dat"], ["elsewhere/mine.dat"]),
                 (DUEL, ["elsewhere/one.dat", "elsewhere/two.dat"], ["elsewhere/one.dat", "elsewhere/two.dat"]),
                 (DUEL, ["--", "elsewhere/-one.dat", "elsewhere/two.dat"],
                  ["elsewhere/-one.dat", "elsewhere/two.dat"]),
                 # A lone "-" is a file's name, as for any program that takes files.
                 (ADVENTURE, ["--roster", "-"], ["-"]),
                 (DUEL, ["-", "elsewhere/two.dat"], ["-", "elsewhere/two.dat"])]
        for program, args, files in cases:
            with self.subTest(args=args):
                read = {}
                for file, fighter in zip(files, (HERO, WEAKLING)):
                    self.write(file, roster_text([fighter]))
                    read[file] = os.stat(self.path(file)).st_ino
                typed = "Hero\nq\n" if program == ADVENTURE else "\nHero\n\nWeak Ling\n" + "1\n" * 20
                run = play_piped([program, *args], typed, self.folder, game_environment(NO_PAUSES, clock=7), timeout=60)
                self.assertEqual((run.status, run.err), (0, ""))
                self.assertIn("Immortal Found.", run.out)
                own = {name: self.read(name) for name in self.before}
                self.assertEqual(own, self.before)
                for file in files:
                    # A save puts a new file in the old one's place.
                    self.assertNotEqual(os.stat(self.path(file)).st_ino, read[file], file + " was not saved")
                    os.remove(self.path(file))
                self.assertEqual(os.listdir(self.path("elsewhere")), [])

    def test_an_answer_that_cannot_be_written_is_an_error(self):
        for program in (ADVENTURE, DUEL):
            for args in (["--help"], ["--version"]):
                with self.subTest(program=program, args=args), open("/dev/full", "wb") as full:
                    name, status, _, err = self.run_game(program, args, stdout=full)
                    self.assertEqual((status, err), (1, f"{name}: write error: No space left on device\n"))


if __name__ == "__main__":
    ADVENTURE, DUEL, NO_PAUSES = take_arguments(GAMES)
    unittest.main()

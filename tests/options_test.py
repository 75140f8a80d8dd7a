"""The command-line words of both built games: --help (-h) and --version
answer on standard output, anything else but --no-hints and `--` is refused
on standard error with status 2, and none of those starts a game or touches
a file; --no-hints and `--` start the game as it starts without them."""
import os
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_files import GameFolder, files_in, write_file  # noqa: E402
from game_run import GAMES, game_environment, play_piped, take_arguments  # noqa: E402
from programs_test import HERO  # noqa: E402
from roster_check import roster_text  # noqa: E402

ADVENTURE = DUEL = NO_PAUSES = None

# Input that would play a whole game, had one started.
TYPED = {"thalorian": "Hero\nq\n", "thalorian_duel": "\nHero\n\nHero\n" + "1\n" * 40}
# What --help names of each game's files.
FILES = {"thalorian": ["immortals.dat"], "thalorian_duel": ["player1.dat", "player2.dat"]}
# Arguments, and the word the refusal names.
WRONG = [
    (["--bogus"], "--bogus"),
    (["-H"], "-H"),
    (["--HELP"], "--HELP"),
    ([""], ""),
    (["immortals.dat"], "immortals.dat"),
    (["--help", "--version"], "--version"),
    (["-h", "--help"], "--help"),
    (["--version", "extra"], "extra"),
    (["--no-hint"], "--no-hint"),
    (["--no-hints", "extra"], "extra"),
    (["--", "--help"], "--help"),
    (["--", "--"], "--"),
]


def usage(name):
    return f"Usage: {name} [--no-hints] [--help | --version]\n"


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
            for args, wrong in WRONG:
                with self.subTest(program=program, args=args):
                    name, status, out, err = self.run_game(program, args)
                    self.assertEqual((status, out), (2, ""))
                    self.assertEqual(err, f"{name}: unrecognized argument '{wrong}'\n" + usage(name))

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

    def test_an_answer_that_cannot_be_written_is_an_error(self):
        for program in (ADVENTURE, DUEL):
            for args in (["--help"], ["--version"]):
                with self.subTest(program=program, args=args), open("/dev/full", "wb") as full:
                    name, status, _, err = self.run_game(program, args, stdout=full)
                    self.assertEqual((status, err), (1, f"{name}: write error: No space left on device\n"))


if __name__ == "__main__":
    ADVENTURE, DUEL, NO_PAUSES = take_arguments(GAMES)
    unittest.main()

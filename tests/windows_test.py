"""The Windows build of both games played under wine with piped input, beside
the Linux build: the same screens, and roster files that either build loads.

Where Windows differs by design, the tests say so and check each side as it is:
- Its console text ends lines with CR LF; transcripts are compared with CR LF
  read as LF. Roster files are written with LF by both builds.
- The pause after the introduction is cmd.exe's `pause`: it prints its own
  words (wine's differ from Windows') and reads one key even from a pipe,
  where the POSIX build prints its prompt and, with no keyboard, never waits.
  A Windows script therefore types one more key for it, and transcripts are
  compared on either side of the pause.
- The dice: the Windows runtime's rand(), seeded from the clock, cannot be
  fixed from outside. The scripts win whatever the dice say, and what they
  leave is checked (who lost his head, what was saved), not the whole fight.
Pauses are skipped as in the Linux runs: the no_pauses library, preloaded into
wine, makes wine's sleeps return at once.
"""
import os
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_files import GameFolder, files_in, new_folder  # noqa: E402
from game_run import GAMES, game_environment, play_piped, start_piped, take_arguments, wine_environment  # noqa: E402
from programs_test import BYSTANDER, HERO, WEAKLING  # noqa: E402
from roster_check import read_roster, roster_text  # noqa: E402

WINE = WINESERVER = WINDOWS_ADVENTURE = WINDOWS_DUEL = ADVENTURE = DUEL = NO_PAUSES = None
WINE_ENVIRONMENT = None

# What the POSIX build prints for the pause; cmd.exe prints its own words.
POSIX_PAUSE = "Press any key to continue . . .\n"
# The key that cmd.exe's pause takes from a Windows script.
PAUSE_KEY = "X"
NEW_CHARACTER = "Newbie\ny\nNew Man\nNewt\n25\nq\n"


def setUpModule():
    global WINE_ENVIRONMENT
    WINE_ENVIRONMENT = wine_environment(WINE, WINESERVER, NO_PAUSES, WINDOWS_ADVENTURE)


def as_text(output):
    return output.replace("\r\n", "\n")


class UnderWine(GameFolder):
    FOLDER_PREFIX = "thalorian-windows-"

    def run_game(self, command, typed, env, folder=None):
        run = play_piped(command, typed, folder or self.folder, env, timeout=120)
        return run.status, as_text(run.out), as_text(run.err)

    def windows(self, program, typed="", args=(), folder=None):
        return self.run_game([WINE, program, *args], typed, WINE_ENVIRONMENT, folder)

    def linux(self, program, typed="", args=(), folder=None):
        return self.run_game([program, *args], typed, game_environment(NO_PAUSES, clock=7), folder)

    def new_folder(self, files=None):
        folder = new_folder(self.FOLDER_PREFIX, files)
        self.addCleanup(shutil.rmtree, folder)
        return folder

    def play_both(self, programs, typed, folders, said=""):
        """The same script played by the Linux build (programs[0]) in
        folders[0] and by the Windows one in folders[1], with the key for the
        Windows pause: (status, screen) of each; both say `said` on standard
        error."""
        runs = []
        for run, program, key, folder in zip((self.linux, self.windows), programs, ("", PAUSE_KEY), folders):
            status, shown, errors = run(program, key + typed, folder=folder)
            self.assertEqual(errors, said)
            runs.append((status, shown))
        return runs

    def assert_same_around_the_pause(self, linux_shown, windows_shown):
        """Both screens match but for the pause's own words: everything up to
        them, and everything after them."""
        before, after = linux_shown.split(POSIX_PAUSE)
        self.assertTrue(windows_shown.startswith(before), windows_shown[:len(before) + 80])
        self.assertTrue(windows_shown.endswith(after), windows_shown[-len(after) - 80:])
        pause_words = windows_shown[len(before):len(windows_shown) - len(after)]
        self.assertIn("Press any key to continue", pause_words)
        self.assertLessEqual(len(pause_words), len(POSIX_PAUSE) + 8, pause_words)


class Options(UnderWine):
    def test_options_answer_as_the_linux_build_does(self):
        for pair in ((ADVENTURE, WINDOWS_ADVENTURE), (DUEL, WINDOWS_DUEL)):
            for args in (["--help"], ["--version"], ["--bogus"]):
                with self.subTest(program=pair[1], args=args):
                    self.assertEqual(self.windows(pair[1], "q\n", args), self.linux(pair[0], "q\n", args))
                    self.assertEqual(os.listdir(self.folder), [])


class Adventure(UnderWine):
    def test_a_roster_saved_by_either_build_loads_in_the_other(self):
        # A new immortal, saved on quitting: the built-ins and him. Windows
        # draws his numbers with other dice, so the screens match up to them.
        folders = (self.new_folder(), self.new_folder())
        (linux_status, linux_shown), (status, shown) = self.play_both(
            (ADVENTURE, WINDOWS_ADVENTURE), NEW_CHARACTER, folders)
        self.assertEqual((linux_status, status), (0, 0))
        self.assert_same_around_the_pause(*(screen[:screen.index("Generating Immortal...")]
                                            for screen in (linux_shown, shown)))
        for folder in folders:
            roster = read_roster(os.path.join(folder, "immortals.dat"))
            self.assertEqual(len(roster), 12)
            self.assertEqual((roster[11]["name"], roster[11]["nickname"]), ("New Man", "Newt"))

        # And back: each build signs in with the other's roster, shows the same
        # screens and saves the very same bytes.
        swapped = folders[::-1]
        before = [files_in(folder) for folder in swapped]
        runs = self.play_both((ADVENTURE, WINDOWS_ADVENTURE), "New Man\nq\n", swapped)
        self.assertEqual([status for status, _ in runs], [0, 0])
        self.assertIn("Enter your name: Immortal Found.\n", runs[0][1])
        self.assert_same_around_the_pause(runs[0][1], runs[1][1])
        self.assertEqual([files_in(folder) for folder in swapped], before)

    def test_a_tampered_roster_is_refused_and_kept(self):
        # The roster is read before the title: no pause comes, and the key
        # meant for it is never read.
        text = roster_text([HERO, WEAKLING]).replace("\n1000\n", "\n1001\n", 1)
        folders = (self.new_folder({"immortals.dat": text}), self.new_folder({"immortals.dat": text}))
        said = "thalorian: refused immortals.dat: the check total of its last record does not match its records\n"
        runs = self.play_both((ADVENTURE, WINDOWS_ADVENTURE), "Hero\nq\n", folders, said)
        self.assertEqual(runs, [(0, "You have cheated. Goodbye.\n")] * 2)
        for folder in folders:
            self.assertEqual(files_in(folder), {"immortals.dat": text.encode()})


class Saves(UnderWine):
    def test_a_roster_that_is_no_file_is_refused_before_the_title(self):
        os.mkdir(self.path("immortals.dat"))
        status, shown, errors = self.windows(WINDOWS_ADVENTURE, PAUSE_KEY + NEW_CHARACTER)
        self.assertEqual((status, shown), (1, ""))
        self.assertTrue(errors.startswith("thalorian: cannot read immortals.dat: "), errors)
        self.assertEqual(errors.count("\n"), 1, errors)
        self.assertEqual(os.listdir(self.folder), ["immortals.dat"])

    def test_a_roster_in_use_keeps_a_second_game_out_and_is_saved_by_the_first(self):
        self.write("immortals.dat", roster_text([HERO, WEAKLING]))
        first = start_piped([WINE, WINDOWS_ADVENTURE], self.folder, WINE_ENVIRONMENT)
        try:
            first.stdin.write((PAUSE_KEY + "Hero\n").encode())
            first.stdin.flush()
            # The first game holds its roster before it shows anything.
            self.assertIn(b"Please change to full screen mode.", first.stdout.read1(4096))
            status, shown, errors = self.windows(WINDOWS_ADVENTURE, PAUSE_KEY + NEW_CHARACTER)
            self.assertEqual((status, shown, errors), (1, "", "thalorian: immortals.dat is in use by another game\n"))
        finally:
            _, errors = first.communicate(b"q\n", timeout=120)
        self.assertEqual((first.returncode, errors), (0, b""))
        self.assertEqual(os.listdir(self.folder), ["immortals.dat"])
        self.assertEqual([r["name"] for r in read_roster(self.path("immortals.dat"))], ["Hero", "Weak Ling"])


class Duel(UnderWine):
    def test_a_duel_to_a_beheading_saves_both_files(self):
        # The duel's key waits do not wait on a pipe in either build: the
        # script is the same, with the Enter that follows the first key.
        self.write("player1.dat", roster_text([BYSTANDER, HERO]))
        self.write("player2.dat", roster_text([WEAKLING]))
        status, shown, errors = self.windows(WINDOWS_DUEL, "\nHero\n\nWeak Ling\n" + "1\n" * 60)
        self.assertEqual((status, errors), (0, ""))
        self.assertIn("You cut off Weakling's head.", shown)
        first, second = read_roster(self.path("player1.dat")), read_roster(self.path("player2.dat"))
        self.assertEqual(first[0], BYSTANDER)
        self.assertEqual((first[1]["name"], first[1]["kills"], first[1]["alive"]), ("Hero", 4, 1))
        self.assertEqual((second[0]["name"], second[0]["alive"]), ("Weak Ling", 0))
        # The Linux build takes both files as they were left.
        status, shown, errors = self.linux(DUEL, "\nHero\n\nWeak Ling\n")
        self.assertEqual((status, errors), (0, ""))
        self.assertTrue(shown.endswith("Player 2 has no living immortal.\nExiting program.\n"), shown[-200:])


if __name__ == "__main__":
    (WINE, WINESERVER, WINDOWS_ADVENTURE, WINDOWS_DUEL, ADVENTURE, DUEL, NO_PAUSES) = take_arguments(
        ("WINE", "WINESERVER", "THALORIAN_EXE", "THALORIAN_DUEL_EXE") + GAMES)
    unittest.main()

#!/usr/bin/env python3
"""The desktop menu's entries, run as a desktop runs them: the entry's
command started in a new terminal, in the player's home folder, finding the
installed games on the PATH.

Usage: desktop_test.py INSTALLED_THALORIAN INSTALLED_THALORIAN_DUEL LIBNO_PAUSES [unittest options]

The installed games keep the player's files in his data folder, whatever
folder the terminal starts in, and say at the terminal where they looked and
where they saved; the window stays open after the game until Enter, so that
its last words can be read.
"""

import os
import shlex
import shutil
import sys
import termios

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_files import GameFolder, files_in, write_file  # noqa: E402
from game_run import GAMES, AtTerminal, game_environment, run_at_terminal, take_arguments  # noqa: E402
from pty_driver import LFLAG, session_process, waits_for_keyboard  # noqa: E402
from roster_check import immortal, read_roster, roster_text  # noqa: E402

ADVENTURE = DUEL = NO_PAUSES = None
SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ENTRIES = {"thalorian": "adventure/thalorian.desktop", "thalorian_duel": "duel/thalorian_duel.desktop"}
DATA = "~/.local/share/thalorian/"
CLOSING = "Press Enter to close this window. "
ENTER = "\r"
ATTACK_MENU = "What do you do?\r\n1. Stab\r\n2. Slash\r\n3. Targeted Attack\r\n4. Run Away\r\n"


def entry_command(game):
    """The command of a game's menu entry, its words unquoted as the
    desktop's launcher unquotes them, the program found on the PATH."""
    with open(os.path.join(SOURCE, ENTRIES[game])) as f:
        lines = [line.rstrip("\n") for line in f]
    [command] = [line[len("Exec="):] for line in lines if line.startswith("Exec=")]
    words = shlex.split(command)
    return [shutil.which(words[0])] + words[1:]


class MenuEntry(AtTerminal, GameFolder):
    """The folder is the player's home, where a desktop's terminal starts."""

    FOLDER_PREFIX = "thalorian-desktop-"
    TIMEOUT = 20.0
    PROGRAM = "menu entry"
    ALARMS = ("Sanitizer", "runtime error:", "cannot start")

    def start_entry(self, game):
        env = game_environment(NO_PAUSES, clock=1000000000)
        env.update(HOME=self.folder, TERM="xterm", PATH=os.path.dirname(ADVENTURE) + os.pathsep + env["PATH"])
        env.pop("XDG_DATA_HOME", None)
        self.start_job(entry_command(game), cwd=self.folder, env=env)

    def data(self, name=""):
        return os.path.join(self.folder, ".local", "share", "thalorian", name)

    def write_data(self, name, text):
        os.makedirs(self.data(), mode=0o700, exist_ok=True)
        write_file(self.data(), name, text)

    def game_reads(self, game):
        """Wait until `game`, started by the entry's shell, has taken every
        key typed and waits for more, with the terminal set for its keys."""
        def reading():
            pid = session_process(os.path.realpath(game))
            return (pid is not None and waits_for_keyboard(pid) and self.terminal.unread_input() == 0
                    and not self.terminal.settings()[LFLAG] & termios.ICANON)
        self.job.wait_until(reading, "saw %s wait for a key or a line" % os.path.basename(game))

    def key(self, key="k"):
        self.game_reads(DUEL)
        self.job.type(key)

    def line(self, text):
        self.game_reads(DUEL)
        self.job.type(text + ENTER)

    def past_prepare_to_battle(self):
        self.job.expect("Prepare to battle.\r\n\r\n")
        self.key()
        self.line("")

    def assert_window_waits_for_enter(self):
        """After the game, the window asks for Enter and stays until it comes."""
        self.assertEqual(self.job.expect(CLOSING), "\r\n")
        self.job.wait_until(self.job.blocked_reading, "waited for Enter")
        self.job.type(ENTER)
        self.assert_exit_status(0)
        self.assert_found_settings("the terminal was not left as found")

    def test_the_duel_without_its_files_says_where_it_looked_and_the_window_stays(self):
        self.start_entry("thalorian_duel")
        self.past_prepare_to_battle()
        self.job.expect("Player1.dat is missing.\r\n"
                        "thalorian_duel: no file %splayer1.dat; see thalorian_duel --help\r\n"
                        "Player2.dat is missing\r\n"
                        "thalorian_duel: no file %splayer2.dat; see thalorian_duel --help\r\n"
                        "Exiting program.\r\n" % (DATA, DATA))
        self.assert_window_waits_for_enter()
        # Nothing in the folder the terminal started in; the data folder is
        # made for the player alone, and holds nothing yet.
        self.assertEqual(sorted(os.listdir(self.folder)), [".local"])
        self.assertEqual(os.listdir(self.data()), [])
        self.assertEqual(os.stat(self.data()).st_mode & 0o777, 0o700)

    def test_the_duel_fights_with_the_files_of_the_data_folder_and_says_where_it_saved(self):
        # Speed 100 against 1: player 1 strikes first and gets away.
        swift = immortal("Swift Blade", "Swift", 100, 50, 5, 12, 100, kills=2)
        slow = immortal("Slow Poke", "Poke", 30, 5, 1, 11, 1)
        self.write_data("player1.dat", roster_text([swift]))
        self.write_data("player2.dat", roster_text([slow]))
        self.start_entry("thalorian_duel")
        self.past_prepare_to_battle()
        for player, name in ((1, "Swift Blade"), (2, "Slow Poke")):
            self.job.expect("Player %d enter your name: " % player)
            self.line(name)
            self.job.expect("Immortal Found.\r\n")
            self.key()
            if player == 1:
                self.line("")
        self.job.expect("Kill Count: 0\r\n\r\n")
        self.key()
        self.job.expect(ATTACK_MENU)
        self.line("4")
        self.job.expect("You get away.\r\nSlow Poke is almost dead.\r\n\r\n")
        self.key()
        self.assertEqual(self.job.expect(CLOSING), "thalorian_duel: saved in %splayer1.dat and player2.dat\r\n\r\n" % DATA)
        self.job.type(ENTER)
        self.assert_exit_status(0)
        self.assertEqual(read_roster(self.data("player1.dat")), [dict(swift, health=100)])
        self.assertEqual(read_roster(self.data("player2.dat")), [dict(slow, health=30)])

    def test_the_adventure_keeps_its_last_words_on_the_screen(self):
        tampered = roster_text([immortal("Hero", "Hero", 50, 20, 4, 12, 5)]).replace("\n50\n", "\n51\n", 1)
        self.write_data("immortals.dat", tampered)
        self.start_entry("thalorian")
        self.job.expect("You have cheated. Goodbye.\r\n")
        self.assert_window_waits_for_enter()
        self.assertEqual(files_in(self.data()), {"immortals.dat": tampered.encode()})


if __name__ == "__main__":
    ADVENTURE, DUEL, NO_PAUSES = take_arguments(GAMES)
    sys.exit(run_at_terminal())

#!/usr/bin/env python3
"""Plays both built games through a real pseudo-terminal, as at a shell.

Usage: terminal_test.py THALORIAN THALORIAN_DUEL LIBNO_PAUSES [unittest options]

Only a terminal shows what a player meets: key waits that end on one key
without Enter and without echo, line reads that need Enter, Ctrl-C and
Ctrl-Z, and the terminal settings left as they were found. The games'
pauses are skipped by the preloaded library, and a fixed clock makes the
dice repeatable.
"""

import os
import select
import signal
import subprocess
import sys
import termios

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_files import GameFolder  # noqa: E402
from game_run import GAMES, SHELL_PROMPT, AtTerminal, game_environment, run_at_terminal, take_arguments  # noqa: E402
from pty_driver import LFLAG, session_process, waits_for_keyboard  # noqa: E402
from roster_check import immortal, roster_text  # noqa: E402
from terminal_screen import screen_of  # noqa: E402

ADVENTURE = DUEL = NO_PAUSES = None

TIMEOUT = 20.0  # seconds; generous for a loaded machine and a sanitizer build
ENTER = "\r"    # what the Enter key sends; the terminal turns it into a line break
ARROW_UP = "\x1b[A"
LEFT, HOME, END = "\x1b[D", "\x1b[H", "\x1b[F"
HINT = "\x1b[2m(press a key)\x1b[22m" + "\b" * 13  # dim, with the cursor left where it stood
LINE_HINT = "\x1b[2m(type, then Enter)\x1b[22m" + "\b" * 18  # a line read's, on an empty line
SHOWN_AGAIN = "\r\x1b[K"  # after a stop, the line starts afresh before the game shows it again

INTRODUCTION_END = "you to emerge victorious...\r\n\r\n"
CLOSING_WORDS = "Remember Thalorian... \r\nThere \r\ncan \r\nbe \r\nonly \r\none.\r\n\r\n\r\n"
PAUSE_PROMPT = "Press any key to continue . . ."
TITLE_END = " " * 24 + "Morvantide\r\n\r\n\r\n"
ATTACK_MENU = "What do you do?\r\n1. Stab\r\n2. Slash\r\n3. Targeted Attack\r\n4. Run Away\r\n"
CLOCK = 1000000000  # the calendar second that seeds the dice


def stty_g(terminal):
    """The settings as the shell's stty sees them."""
    run = subprocess.run(["stty", "-g"], stdin=terminal.slave, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, timeout=TIMEOUT)
    if run.returncode != 0:
        raise AssertionError("stty -g failed: %r" % run.stderr)
    return run.stdout


class Play(AtTerminal, GameFolder):
    FOLDER_PREFIX = "thalorian-terminal-"
    TIMEOUT = TIMEOUT
    PROGRAM = "game"
    ALARMS = ("Sanitizer", "runtime error:", "cannot start")

    def setUp(self):
        super().setUp()
        self.found_stty = stty_g(self.terminal)

    # --- helpers ---------------------------------------------------------------

    def start(self, program, *args, stop_at_pauses=False, hints=False):
        """Start a game; with `hints`, its silent key waits show their hint at once."""
        env = game_environment(NO_PAUSES, CLOCK)
        env["TERM"] = "xterm"
        if stop_at_pauses:
            env["THALORIAN_STOP_AT_PAUSES"] = "1"
        if hints:
            env["THALORIAN_HINT_AT_ONCE"] = "1"
        return self.start_job([program, *args], cwd=self.folder, env=env)

    def expect(self, text, before=None):
        """Wait for text; check what came before it when told."""
        came = self.job.expect(text)
        if before is not None:
            self.assertEqual(came, before, "before %r" % text)
        return came

    def key(self, key="k"):
        """Answer the next key wait with one key, no Enter."""
        self.wait_key_mode()
        self.assertEqual(self.job.unread(), "", "the game went on before the key")
        self.job.type(key)

    def line(self, text):
        """Type a line and Enter, the way a player answers a prompt."""
        self.job.type(text + ENTER)

    def line_when_read(self, text, why):
        """Wait until the game reads a line, having shown nothing more
        (`why` it must not have), then type the line."""
        self.wait_line_read()
        self.assertEqual(self.job.unread(), "", why)
        self.line(text)

    def sign_in(self, name):
        """Type a name at the name prompt: the game shows it and finds him."""
        self.line(name)
        self.expect("Immortal Found.\r\n\r\n", before=name + "\r\n")

    def assert_found_settings(self, why):
        super().assert_found_settings(why)
        self.assertEqual(stty_g(self.terminal), self.found_stty, why + " (stty -g)")

    # --- the adventure's opening -------------------------------------------------

    def type_during_a_pause(self, keys):
        """Wait until the game stops at a pause, type there, let it go on."""
        self.assert_stopped_by(signal.SIGSTOP)
        queued = self.terminal.unread_input() + len(keys)
        self.job.type(keys)
        self.job.wait_until(lambda: self.terminal.unread_input() == queued,
                            "kept the keys typed during the pause unread and unseen")
        os.kill(self.job.pid, signal.SIGCONT)

    def through_introduction(self):
        """From the start to the name prompt, answering every wait with one key."""
        self.to_the_closing_words()
        self.key("x")
        self.expect(PAUSE_PROMPT, before=CLOSING_WORDS)
        self.key("p")
        self.expect("Enter your name: ", before="\r\n")

    def to_the_closing_words(self):
        """From the start to the key wait before "Remember Thalorian..."."""
        self.expect("Please change to full screen mode.\r\n", before="")
        self.key("k")
        title = self.expect(TITLE_END)
        self.assertTrue(title.startswith("\r\n" * 25), "the key was echoed or the screen not cleared")
        self.key(ARROW_UP)  # one key, though it sends three bytes
        self.expect("Welcome to Thalorian the Console Adventure.  Prepare yourself for an adventure "
                    "of epic proportions...\r\n\r\n", before="")
        self.key(" ")
        self.assertTrue(self.expect(INTRODUCTION_END).startswith("Your quest begins in Paris, France."))

    def sign_in_as_tobias(self):
        self.sign_in("Tobias Wren")
        self.key("k")
        morgue = self.expect("Destination: ")
        self.assertTrue(morgue.startswith("You wake up in the morgue."), morgue)

    def eat_at_the_boathouse(self, stop_in_the_middle=None):
        self.line("b")
        self.expect("You go to the boathouse. \r\n", before="b\r\n\r\n\r\n")
        self.key("1")
        self.expect("You walk inside your house and decide to get some eats.\r\n", before="")
        if stop_in_the_middle is not None:
            self.wait_key_mode()
            self.job.type(stop_in_the_middle)
            return
        self.key("2")
        self.expect("You walk over to the cupboard and eat some croissants.\r\n", before="")
        self.key("3")
        self.expect("They are delicious... You feel yourself gaining power.\r\n"
                    "You leave the area.\r\n\r\n", before="")
        self.key("4")
        self.assertTrue(self.expect("Destination: ").startswith("Where do you wish to go?"))

    # --- the cases -----------------------------------------------------------------

    def test_adventure_played_with_single_keys_leaves_the_terminal_as_found(self):
        self.start(ADVENTURE)
        self.through_introduction()
        self.sign_in_as_tobias()
        self.eat_at_the_boathouse()
        self.line("q")
        self.expect("q\r\n\r\n\r\n", before="")
        self.assert_exit_zero()
        self.assertEqual(self.job.unread(), "thalorian: saved in immortals.dat\r\n", "where it saved, after the quit")
        roster = self.saved_roster("immortals.dat")
        self.assertEqual(len(roster), 11)
        self.assertEqual((roster[0]["name"], roster[0]["alive"]), ("Tobias Wren", 1))
        self.assertEqual(sorted(os.listdir(self.folder)), ["immortals.dat"])

    def test_where_it_saved_is_said_when_only_the_errors_reach_the_terminal(self):
        """Typed from a file, the story into another: standard error alone is
        the terminal, and the one line there says where the game saved."""
        typed = os.path.join(self.folder, "typed")
        with open(typed, "w") as f:
            f.write("Nobody\ny\nNew Man\nNewt\n25\nq\n")
        with open(typed) as keys, open(os.devnull, "w") as story:
            self.start_job([ADVENTURE], cwd=self.folder, env=game_environment(NO_PAUSES, CLOCK),
                           stdin=keys.fileno(), stdout=story.fileno())
            self.assert_exit_zero()
        self.assertEqual(self.job.unread(), "thalorian: saved in immortals.dat\r\n")
        self.assertEqual(self.saved_roster("immortals.dat")[-1]["name"], "New Man")

    def test_ctrl_c_in_a_key_wait_restores_and_leaves_the_roster_alone(self):
        text = roster_text([immortal("Tobias Wren", "Wren", 70, 43, 6, 14, 3, age=412, kills=5),
                            immortal("Emmet Pryce", "Pryce", 40, 40, 3, 12, 2)])
        self.write("immortals.dat", text)
        before = os.stat(self.path("immortals.dat"))
        self.start(ADVENTURE)
        self.through_introduction()
        self.sign_in_as_tobias()
        self.eat_at_the_boathouse(stop_in_the_middle="\x03")
        self.assert_killed_by(signal.SIGINT)
        self.assertEqual(self.read("immortals.dat"), text.encode())
        after = os.stat(self.path("immortals.dat"))
        self.assertEqual((after.st_ino, after.st_mtime_ns), (before.st_ino, before.st_mtime_ns),
                         "immortals.dat was rewritten")
        self.assertEqual(sorted(os.listdir(self.folder)), ["immortals.dat"])

    def test_a_failed_save_gives_its_reason_a_line_of_its_own(self):
        """The story's "File could not be opened." has no line break; at a
        terminal, the reason on standard error starts on the next line."""
        text = roster_text([immortal("Tobias Wren", "Wren", 70, 43, 6, 14, 3, age=412, kills=5)] +
                           [immortal("Prey %d" % n, "Prey", 1, 1, 1, 0, 0) for n in range(40)])
        self.write("immortals.dat", text)
        self.start("/bin/sh", "-c", 'ulimit -f 1 && exec "$0"', ADVENTURE)  # a save beyond 512 bytes fails
        self.through_introduction()
        self.sign_in_as_tobias()
        self.line("q")
        self.expect("thalorian: cannot save immortals.dat: File too large\r\n",
                    before="q\r\n\r\n\r\nFile could not be opened.\r\n")
        self.assert_exit_status(1)
        self.assertEqual(self.read("immortals.dat"), text.encode())

    def test_ctrl_z_gives_a_usable_terminal_and_fg_resumes_the_wait(self):
        self.start(ADVENTURE)
        self.expect("Please change to full screen mode.\r\n", before="")
        self.wait_key_mode()
        self.stop_with_ctrl_z()
        self.assertTrue(self.terminal.settings()[LFLAG] & termios.ICANON)
        self.assertTrue(self.terminal.settings()[LFLAG] & termios.ECHO)
        # The shell takes the terminal back and the player types a command.
        self.terminal.take_foreground()
        self.job.unread()
        self.job.seen = len(self.job.output)
        self.job.type("ls -l" + ENTER)
        self.expect("ls -l\r\n", before="")
        self.assertTrue(select.select([self.terminal.slave], [], [], TIMEOUT)[0], "the typed line never arrived")
        self.assertEqual(os.read(self.terminal.slave, 100), b"ls -l\n", "the line was not delivered whole")
        # fg: the job gets the terminal and is continued.
        os.tcsetpgrp(self.terminal.slave, self.job.pid)
        os.kill(-self.job.pid, signal.SIGCONT)
        self.expect(SHOWN_AGAIN, before="")  # the wait's line, empty, shown again
        self.key("k")
        self.assertTrue(self.expect(TITLE_END).startswith("\r\n" * 25), "the wait did not end on the key")
        self.wait_key_mode()
        self.job.type("\x03")
        self.assert_killed_by(signal.SIGINT)
        self.assertEqual(os.listdir(self.folder), [], "a killed game wrote a file")

    def test_keys_pressed_during_the_closing_words_wait_unseen_for_the_prompts(self):
        self.start(ADVENTURE, stop_at_pauses=True)
        self.to_the_closing_words()
        self.key("k")
        for keys in ("x", "Tob", "ias", "", " Wr"):  # one pause after each word but the last
            self.type_during_a_pause(keys)
        self.expect(PAUSE_PROMPT, before=CLOSING_WORDS)
        # The press-any-key pause takes the "x"; the name prompt shows the rest.
        self.expect("Enter your name: ", before="\r\n")
        self.expect("Tobias Wr", before="")
        self.line_when_read("en", "more than the keys typed behind the prompt")
        # Found: the game read the very name the screen shows.
        self.expect("Immortal Found.\r\n\r\n", before="en\r\n")
        self.key("k")
        self.assertTrue(self.expect("Destination: ").startswith("You wake up in the morgue."))
        self.line("q")
        self.assert_exit_zero()

    def test_ctrl_d_on_an_empty_line_ends_the_game_as_end_of_input_does(self):
        self.start(ADVENTURE)
        self.through_introduction()
        self.wait_line_read()
        self.job.type("Tob\x15\x04")  # typed, erased, then Ctrl-D on the empty line
        self.assert_exit_zero()
        self.assertEqual(self.job.unread(), "Tob" + "\b" * 3 + " " * 3 + "\b" * 3 + "\r\n",
                         "not one line break, then the end")
        self.assertEqual(os.listdir(self.folder), [], "a game without input wrote a file")

    def test_arrow_keys_edit_a_new_name_and_never_go_into_the_roster(self):
        self.start(ADVENTURE)
        self.through_introduction()
        self.wait_line_read()
        self.line("Ma" + LEFT + "x")
        self.expect("Name does not exist. ")
        self.assertEqual(screen_of(self.job.output).lines()[-2], "Enter your name: Mxa")
        self.line("y")
        self.expect("Enter character name: ")
        self.line("Tobias" + HOME + "Young " + END + ARROW_UP + "\x1b[200~ II\x1b[201~")
        self.expect("Enter nickname: ")
        self.line("Kid")
        self.expect("Enter age: ")
        self.line("20")
        self.expect("Kill Count: 0\r\n\r\n")
        self.key("k")
        self.expect("Destination: ")
        self.line("q")
        self.assert_exit_zero()
        self.assertEqual(self.saved_roster("immortals.dat")[-1]["name"], "Young Tobias II")

    def screen_of_the_title(self, *args):
        """Start the adventure with args, its hints shown at once; answer its
        first key wait, end it with Ctrl-C at the second. What the first
        showed before its key, and the screen left."""
        self.start(ADVENTURE, *args, hints=True)
        self.expect("Please change to full screen mode.\r\n", before="")
        self.wait_key_mode()
        shown = self.job.unread()
        self.job.type("k")
        self.expect(TITLE_END)
        self.wait_key_mode()
        self.job.type("\x03")
        self.assert_killed_by(signal.SIGINT)
        return shown, screen_of(self.job.output).state()

    def test_hints_leave_no_trace_and_no_hints_keeps_the_waits_silent(self):
        shown, hinted = self.screen_of_the_title()
        self.assertEqual(shown, HINT)
        shown, silent = self.screen_of_the_title("--no-hints")
        self.assertEqual(shown, "")
        self.assertEqual(hinted, silent, "a hint left a trace")
        for args, hint in (([], HINT), (["--no-hints"], "")):
            self.start(DUEL, *args, hints=True)
            self.expect("Prepare to battle.\r\n\r\n")
            self.wait_key_mode()
            self.assertEqual(self.job.unread(), hint, args)

    def screen_of_the_duels_opening(self, *args):
        """Start the duel with args, its hints shown at once; answer its key
        wait and the line read after it. What the line read showed before
        its Enter, and the screen the duel leaves."""
        self.start(DUEL, *args, hints=True)
        self.expect("Prepare to battle.\r\n\r\n")
        self.wait_key_mode()
        self.job.unread()
        self.job.seen = len(self.job.output)
        self.job.type("k")
        self.wait_line_read()
        if "--no-hints" not in args:
            # Blocked in the key wait's last read, the game may be seen
            # before it has come to the line read: its hint tells that it has.
            self.job.wait_until(lambda: LINE_HINT in self.job.unread(), "showed the line's hint")
        shown = self.job.unread()
        self.line("")
        self.expect("Player2.dat is missing\r\n")
        self.expect("Exiting program.\r\n")
        self.assert_exit_zero()
        return shown, screen_of(self.job.output)

    def test_the_duels_wait_for_enter_hints_and_no_hints_keeps_it_silent(self):
        """After the opening key the duel waits for Enter on an empty line."""
        shown, hinted = self.screen_of_the_duels_opening()
        self.assertEqual(shown, "\x1b[K" + LINE_HINT, "not the key's hint erased, then the line's")
        shown, silent = self.screen_of_the_duels_opening("--no-hints")
        self.assertEqual(shown, "")
        self.assertEqual(hinted.state(), silent.state(), "the hint left a trace")

    def test_ctrl_z_and_fg_under_make_bring_the_game_back_with_its_prompt(self):
        self.write("Makefile", "play:\n\t%s\n" % ADVENTURE)
        self.start_shell(game_environment(NO_PAUSES, CLOCK), cwd=self.folder)
        self.job.type("make -s play" + ENTER)
        self.expect("Please change to full screen mode.\r\n")
        self.job.type("kkkkk")  # the introduction's four key waits and its pause
        self.expect("Enter your name: ")
        self.job.type("Tob")
        self.expect("Tob")
        game = session_process(ADVENTURE)
        for _ in range(3):
            self.stop_and_fg_at_shell(game, lambda: waits_for_keyboard(game) and self.in_foreground(game))
            self.expect(SHOWN_AGAIN + "Enter your name: Tob")
        self.line("ias Wren")
        self.expect("Immortal Found.\r\n")
        self.job.type("\x03")
        self.expect(SHELL_PROMPT)
        self.job.type("exit 0" + ENTER)
        self.assert_exit_zero()
        self.assertEqual(sorted(os.listdir(self.folder)), ["Makefile"])

    # --- the duel ------------------------------------------------------------------

    def past_prepare_to_battle(self):
        """A key alone does not get past the opening: a line must follow."""
        self.expect("Thalorian: Morvantide 2 player battle edition.\r\n", before="")
        self.expect("Prepare to battle.\r\n\r\n")
        self.key("k")
        self.line_when_read("", "the key alone got past \"Prepare to battle.\"")

    def duel_sign_in(self, player, name, key):
        """Player 1 or 2 signs in as `name` and answers the key wait that
        follows with `key`."""
        self.expect("Player %d enter your name: " % player, before="\r\n")
        self.sign_in(name)
        self.key(key)

    def test_duel_reads_the_files_only_after_a_key_and_a_line(self):
        second = roster_text([immortal("Slow Poke", "Poke", 30, 30, 1, 11, 1)])
        self.write("player2.dat", second)
        self.start(DUEL)
        self.past_prepare_to_battle()
        self.expect("Player1.dat is missing.\r\nthalorian_duel: no file player1.dat; see thalorian_duel --help\r\n"
                    "Exiting program.\r\n", before="\r\n")
        self.assert_exit_zero()
        self.assertEqual(sorted(os.listdir(self.folder)), ["player2.dat"])
        self.assertEqual(self.read("player2.dat"), second.encode())

    def test_duel_with_a_run_away_turn_rewrites_both_files(self):
        # Speed 100 against 1: player 1 always strikes first and always gets away.
        bystander = immortal("Old Guard", "Guard", 30, 30, 1, 11, 2)
        swift = immortal("Swift Blade", "Swift", 100, 50, 5, 12, 100, kills=2)
        slow = immortal("Slow Poke", "Poke", 30, 5, 1, 11, 1, alignment=-20)
        self.write("player1.dat", roster_text([bystander, swift]))
        self.write("player2.dat", roster_text([slow]))
        self.start(DUEL)
        self.past_prepare_to_battle()
        self.duel_sign_in(1, "Swift Blade", "1")
        # The second sign-in waits for a line after the key, too.
        self.line_when_read("", "player 2 was asked before a line was typed")
        self.duel_sign_in(2, "Slow Poke", ARROW_UP)
        self.assertTrue(self.expect("Player 2: \r\n").startswith("Player 1: \r\n"))
        self.assertTrue(self.expect("Kill Count: 0\r\n\r\n").startswith("\r\n\r\nSlow Poke\r\n"))
        self.key(" ")
        self.expect("It's player 1's turn. (Swift Blade)\r\n" + ATTACK_MENU, before="")
        self.line("4")
        self.expect("You get away.\r\nSlow Poke is almost dead.\r\n\r\n", before="4\r\n")
        self.key("z")
        self.assert_exit_zero()
        self.assertEqual(self.job.unread(), "thalorian_duel: saved in player1.dat and player2.dat\r\n",
                         "where it saved, after the last key")
        first, second = self.saved_roster("player1.dat"), self.saved_roster("player2.dat")
        # An escape heals both fighters and changes nothing else.
        self.assertEqual(first, [bystander, dict(swift, health=100)])
        self.assertEqual(second, [dict(slow, health=30)])
        self.assertEqual(sorted(os.listdir(self.folder)), ["player1.dat", "player2.dat"])


if __name__ == "__main__":
    ADVENTURE, DUEL, NO_PAUSES = take_arguments(GAMES)
    sys.exit(run_at_terminal())

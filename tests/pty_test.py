#!/usr/bin/env python3
"""Drives key_probe through a real pseudo-terminal to check the key waits.

Usage: pty_test.py PATH_TO_KEY_PROBE [unittest options]

Each probe runs as the foreground job of a session on a fresh pty, started
the way a shell would (game_run's AtTerminal): typed Ctrl-C, Ctrl-\\ and
Ctrl-Z reach it as signals.
"""

import os
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_run import AtTerminal, run_at_terminal, take_arguments  # noqa: E402
from pty_driver import LFLAG, game_lflag  # noqa: E402

PROBE = None
ESCAPE_TIMEOUT = 2.0  # a lone ESC must end the wait without another key


class KeyWaits(AtTerminal):
    TIMEOUT = 5.0  # seconds; generous, only ever reached when something broke
    PROGRAM = "probe"
    WAIT_ENDED = ("got ", "paused", "done")  # what the probe prints once a wait is over

    # --- driving the probe -------------------------------------------------

    def start(self, *steps, stdin=None):
        self.start_job([PROBE] + list(steps), stdin=stdin)

    def start_in_a_key_wait(self, *steps):
        """Start the probe on steps that begin with a key wait ("key" or
        "echo"); wait until it sleeps in that wait."""
        self.start(*steps)
        self.expect("waiting %s\r\n" % steps[0])
        self.wait_key_mode()

    def press(self, keys):
        self.job.type(keys)

    def unread(self):
        return self.job.unread()

    def expect(self, text, timeout=None):
        """Wait until text appears in the probe's output; return what came before it."""
        return self.job.expect(text, timeout)

    def expect_line(self, text, why=None):
        """Wait for the probe's next line read and check the text it got."""
        self.expect("line:")
        self.assertEqual(self.expect("\r\n"), text, why)

    def ask(self):
        """Start the probe on a line read behind a prompt; wait until it reads."""
        self.start("ask")
        self.expect("> ")
        self.wait_line_read()

    def stop_with_ctrl_z_and_continue(self):
        """Ctrl-Z: the probe stops with the terminal as found; then continue it."""
        self.stop_with_ctrl_z()
        os.kill(self.job.pid, signal.SIGCONT)

    def finish(self):
        self.expect("done\r\n")
        self.assert_exit_zero()

    # --- the cases -----------------------------------------------------------

    def test_one_key_without_enter_ends_the_wait_unechoed(self):
        self.start_in_a_key_wait("key")
        self.press("q")
        self.assertEqual(self.expect("got key\r\n"), "", "the key was echoed")
        self.finish()

    def test_echo_wait_shows_the_key(self):
        self.start_in_a_key_wait("echo")
        self.press("q")
        self.assertEqual(self.expect("got echo\r\n"), "q", "the key was not echoed once")
        self.finish()

    def test_echo_wait_shows_a_key_typed_ahead_as_it_takes_it(self):
        for key, shown in (("q", "q"), ("\x1b[A", "^[[A"), ("\r", "\r\n")):
            with self.subTest(key=key):
                self.setUp()
                self.start_in_a_key_wait("key", "echo")
                self.press("k" + key)
                self.assertEqual(self.expect("got key\r\n"), "", "the key typed ahead was echoed at once")
                self.assertEqual(self.expect("got echo\r\n"), "waiting echo\r\n" + shown)
                self.finish()

    def test_keys_typed_during_a_wait_queue_for_the_next_waits(self):
        self.start_in_a_key_wait("key", "key", "key", "line")
        self.press("xyzrest\n")
        for _ in range(3):
            self.expect("got key\r\n")
        self.expect_line("rest")
        self.finish()

    def test_line_typed_during_a_wait_gives_its_first_key_and_keeps_the_rest(self):
        self.start_in_a_key_wait("key", "line")
        self.press("abc\n")
        self.expect("got key\r\n")
        self.expect_line("bc")
        self.finish()

    def test_keys_typed_before_a_wait_satisfy_it(self):
        # "k" follows the line at once, so it is typed while the probe is still
        # in canonical mode: switching to the key wait must not throw it away.
        self.start("line", "key")
        self.press("hello\nk")
        self.expect("line:hello\r\n")
        self.expect("waiting key\r\n")
        self.expect("got key\r\n")
        self.finish()

    def test_text_in_cin_buffer_stays_for_the_next_line_read(self):
        self.start("letter", "key", "line")
        self.press("a rest\n")
        self.expect("letter:a\r\n")
        self.expect("waiting key\r\n")
        self.wait_key_mode()  # also checks that the buffered text did not end it
        self.press("k")
        self.expect("got key\r\n")
        self.expect_line(" rest")
        self.finish()

    def test_escape_sequence_of_one_key_is_one_key(self):
        keys = {
            "arrow up": "\x1b[A",
            "F1": "\x1bOP",
            "ctrl arrow up": "\x1b[1;5A",
            "F5": "\x1b[15~",
            "F1 on the Linux console": "\x1b[[A",
        }
        for name, sequence in keys.items():
            with self.subTest(key=name):
                self.setUp()
                self.start_in_a_key_wait("key", "line")
                self.press(sequence)
                self.expect("got key\r\n")
                self.press("rest\n")
                self.expect_line("rest", "part of the %s sequence was left over" % name)
                self.finish()

    def test_lone_escape_is_a_key_by_itself(self):
        self.start_in_a_key_wait("key", "line")
        self.press("\x1b")
        self.expect("got key\r\n", timeout=ESCAPE_TIMEOUT)
        self.press("rest\n")
        self.expect_line("rest", "the ESC was left over")
        self.finish()

    def test_settings_as_found_after_normal_exit(self):
        self.start("settings", "key", "echo", "pause", "settings")
        first = self.expect("waiting key\r\n")
        self.assertEqual(first, "lflag:%d\r\n" % self.terminal.found[LFLAG])
        self.wait_key_mode()
        self.press("1")
        self.expect("waiting echo\r\n")
        self.wait_key_mode()
        self.press("2")
        self.expect("Press any key to continue . . .")
        self.wait_key_mode()
        self.press("3")
        self.expect("paused\r\n")
        self.expect("lflag:%d\r\n" % game_lflag(self.terminal.found))  # between waits, keys wait unseen
        self.finish()

    def check_killed_in_key_wait(self, sig, keys=None):
        self.start_in_a_key_wait("key")
        if keys is None:
            os.kill(self.job.pid, sig)
        else:
            self.press(keys)
        self.assert_killed_by(sig)

    def test_ctrl_c_restores_and_dies_of_sigint(self):
        self.check_killed_in_key_wait(signal.SIGINT, keys="\x03")

    def test_ctrl_backslash_restores_and_dies_of_sigquit(self):
        self.check_killed_in_key_wait(signal.SIGQUIT, keys="\x1c")

    def test_sigterm_restores_and_dies_of_it(self):
        self.check_killed_in_key_wait(signal.SIGTERM)

    def test_sighup_restores_and_dies_of_it(self):
        self.check_killed_in_key_wait(signal.SIGHUP)

    def test_ctrl_z_restores_and_continue_resumes_the_wait(self):
        self.start_in_a_key_wait("key")
        self.stop_with_ctrl_z_and_continue()
        self.wait_key_mode()
        self.press("k")
        self.assertEqual(self.expect("got key\r\n"), "")
        self.finish()

    def test_piped_input_key_waits_return_at_once_and_take_nothing(self):
        reader, writer = os.pipe()
        try:
            os.write(writer, b"hello\n")
            # The writer stays open: a wait that read the pipe would take "h",
            # one that waited for the terminal would hang.
            self.start("key", "echo", "pause", "line", stdin=reader)
            self.expect("waiting key\r\ngot key\r\n")
            self.expect("waiting echo\r\ngot echo\r\n")
            self.expect("Press any key to continue . . .\r\npaused\r\n")
            self.expect("line:hello\r\n")
            self.finish()
        finally:
            os.close(reader)
            os.close(writer)

    def test_pause_prompts_then_waits_for_a_key(self):
        self.start("pause")
        self.assertEqual(self.expect("Press any key to continue . . ."), "")
        self.wait_key_mode()
        self.assertEqual(self.unread(), "", "nothing may follow the prompt before a key")
        self.press("k")
        self.assertEqual(self.expect("paused\r\n"), "\r\n", "one line break after the key")
        self.finish()

    # --- line reads ----------------------------------------------------------

    def test_keys_typed_ahead_show_behind_the_prompt_that_takes_them(self):
        self.start_in_a_key_wait("key", "ask")
        self.press("kHello")
        self.assertEqual(self.expect("got key\r\n"), "", "keys typed ahead were echoed at once")
        self.assertEqual(self.expect("> "), "")
        self.assertEqual(self.expect("Hello"), "", "the keys typed ahead are not behind the prompt")
        self.wait_line_read()
        self.press(" World\r")
        self.assertEqual(self.expect("line:"), " World\r\n")
        self.assertEqual(self.expect("\r\n"), "Hello World", "the line read is not what the screen shows")
        self.finish()

    def test_line_editing_keys(self):
        erased = "\b \b"
        cases = [
            # name, typed, screen, line read
            ("Backspace", "Tobais\x7f\x7f\x7fias\r", "Tobais" + erased * 3 + "ias\r\n", "Tobias"),
            ("Backspace sending ^H", "Wern\x08\x08\x08ren\r", "Wern" + erased * 3 + "ren\r\n", "Wren"),
            ("Backspace on an empty line", "\x7fok\r", "ok\r\n", "ok"),
            ("Ctrl-U", "Wrong Name\x15Wren\r", "Wrong Name" + erased * 10 + "Wren\r\n", "Wren"),
            ("Ctrl-W", "Tobias Wern  \x17Wren\r", "Tobias Wern  " + erased * 6 + "Wren\r\n", "Tobias Wren"),
            ("a two-byte character", "Andr\xc3\xa9\x7fe\r", "Andr\xc3\xa9" + erased + "e\r\n", "Andre"),
            ("a three-byte character", "5\xe2\x82\xac\x7f\r", "5\xe2\x82\xac" + erased + "\r\n", "5"),
            ("a control key", "a\x01\x7fb\r", "a^A" + erased * 2 + "b\r\n", "ab"),
            ("a tab", "a\tb\x7f\x7fc\r", "a^Ib" + erased * 3 + "c\r\n", "ac"),
            ("Ctrl-D in a line", "abc\x04def\n", "abcdef\r\n", "abcdef"),
        ]
        for name, typed, screen, line in cases:
            with self.subTest(keys=name):
                self.setUp()
                self.ask()
                self.press(typed)
                self.assertEqual(self.expect("line:"), screen, "the screen")
                self.assertEqual(self.expect("\r\n"), line, "the line read")
                self.finish()

    def test_ctrl_c_in_a_line_read_restores_and_dies_of_sigint(self):
        self.ask()
        self.press("Tob")
        self.expect("Tob")
        self.press("\x03")
        self.assert_killed_by(signal.SIGINT)

    def test_ctrl_z_in_a_line_read_restores_and_continue_goes_on_with_the_line(self):
        self.ask()
        self.press("Tob")
        self.expect("Tob")
        self.stop_with_ctrl_z_and_continue()
        self.wait_line_read()
        self.press("ias\r")
        self.assertEqual(self.expect("line:"), "ias\r\n")
        self.assertEqual(self.expect("\r\n"), "Tobias")
        self.finish()

    def test_fatal_index_check_restores(self):
        self.start_in_a_key_wait("key", "bad-index")
        self.press("k")
        self.expect("Illegal vector index: 1 max index = 0\r\n")
        self.assert_exit_status(1)
        self.assert_found_settings("terminal not restored after the fatal index check")


def main():
    global PROBE
    PROBE = take_arguments(["PATH_TO_KEY_PROBE"])[0]
    return run_at_terminal(failfast=True)


if __name__ == "__main__":
    sys.exit(main())

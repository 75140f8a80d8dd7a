#!/usr/bin/env python3
"""Drives key_probe through a real pseudo-terminal to check the key waits.

Usage: pty_test.py PATH_TO_KEY_PROBE LIBNO_PAUSES [unittest options]

Each probe runs as the foreground job of a session on a fresh pty, started
the way a shell would (game_run's AtTerminal): typed Ctrl-C, Ctrl-\\ and
Ctrl-Z reach it as signals. The no_pauses library is preloaded, so that a
key wait shows its hint only when a test asks for it, and then at once.
What the probe leaves on the screen is read through terminal_screen.
"""

import os
import select
import signal
import sys
import termios

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_run import AtTerminal, game_environment, run_at_terminal, take_arguments  # noqa: E402
from pty_driver import LFLAG, game_lflag, process_state, waits_for_keyboard  # noqa: E402
from terminal_screen import screen_of  # noqa: E402

PROBE = NO_PAUSES = None
ESCAPE_TIMEOUT = 2.0  # a lone ESC must end the wait without another key

LEFT, UP, BACKSPACE = "\x1b[D", "\x1b[A", "\x7f"
HINT = "(press a key)"
DIM_HINT = "\x1b[2m" + HINT + "\x1b[22m" + "\b" * len(HINT)  # the cursor stays where it stood
PLAIN_HINT = HINT + "\b" * len(HINT)
LINE_HINT = "(type, then Enter)"  # a line read's, on an empty line
DIM_LINE_HINT = "\x1b[2m" + LINE_HINT + "\x1b[22m" + "\b" * len(LINE_HINT)
PLAIN_LINE_HINT = LINE_HINT + "\b" * len(LINE_HINT)
SHOWN_AGAIN = "\r\x1b[K"  # after a stop, the line starts afresh before the game shows it again


def as_text(output):
    """Output of one character a byte back to the text it holds."""
    return output.encode("latin-1").decode("utf-8")


def probe_environment(hints=False, term="xterm"):
    """The probe's environment: the no_pauses library, which with `hints`
    makes each key wait show its hint at once; TERM as `term` (None: unset)."""
    env = game_environment(NO_PAUSES)
    if hints:
        env["THALORIAN_HINT_AT_ONCE"] = "1"
    env.pop("TERM", None)
    if term is not None:
        env["TERM"] = term
    return env


class KeyWaits(AtTerminal):
    TIMEOUT = 5.0  # seconds; generous, only ever reached when something broke
    PROGRAM = "probe"
    WAIT_ENDED = ("got ", "paused", "done")  # what the probe prints once a wait is over

    # --- driving the probe -------------------------------------------------

    def start(self, *steps, stdin=None, stdout=None, hints=False, term="xterm"):
        """Start the probe on `steps`; `hints`: its key waits show their hint
        at once; `term`: TERM (None: unset)."""
        self.start_job([PROBE] + list(steps), stdin=stdin, stdout=stdout, env=probe_environment(hints, term))

    def start_in_a_key_wait(self, *steps):
        """Start the probe on steps that begin with a key wait ("key" or
        "echo"); wait until it sleeps in that wait."""
        self.start(*steps)
        self.expect("waiting %s\r\n" % steps[0].partition(":")[0])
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

    def test_output_whose_reader_is_gone_restores_and_dies_of_sigpipe(self):
        # As `thalorian | tee log` when tee is killed: the keys still come
        # from the terminal, the next words go nowhere.
        reader, writer = os.pipe()
        try:
            self.start("key", "key", stdout=writer)
            os.close(writer)
            writer = None
            told = b""
            while not told.endswith(b"waiting key\n"):
                self.assertTrue(select.select([reader], [], [], self.TIMEOUT)[0], "no words on the pipe")
                came = os.read(reader, 100)
                self.assertTrue(came, "the pipe closed early")
                told += came
            self.wait_key_mode()
        finally:
            os.close(reader)
            if writer is not None:
                os.close(writer)
        self.press("k")
        self.assert_killed_by(signal.SIGPIPE)

    def test_ctrl_z_restores_and_continue_resumes_the_wait(self):
        self.start_in_a_key_wait("key:Ready? ")
        self.stop_with_ctrl_z_and_continue()
        self.wait_key_mode()
        self.assertEqual(self.unread(), "Ready? " + SHOWN_AGAIN + "Ready? ", "the wait's line not shown again")
        self.press("k")
        self.assertEqual(self.expect("got key\r\n"), "Ready? " + SHOWN_AGAIN + "Ready? ")
        self.finish()

    def test_killed_while_stopped_dies_without_stopping_again(self):
        # kill %1 at a shell: SIGTERM and SIGCONT to a probe stopped in the
        # background, which must not set the shell's terminal.
        self.start_in_a_key_wait("key")
        self.stop_with_ctrl_z()
        self.terminal.take_foreground()
        os.kill(self.job.pid, signal.SIGTERM)
        os.kill(self.job.pid, signal.SIGCONT)
        self.assert_killed_by(signal.SIGTERM)

    def test_piped_input_key_waits_return_at_once_and_take_nothing(self):
        reader, writer = os.pipe()
        try:
            os.write(writer, b"hello\n")
            # The writer stays open: a wait that read the pipe would take "h",
            # one that waited for the terminal would hang.
            self.start("key", "echo", "pause", "line", stdin=reader, hints=True)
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
        # name, keys typed (bytes), the line the probe got, the prompt's row
        # on the screen after Enter
        cases = [
            ("Backspace", b"Tobais\x7f\x7f\x7fias\r", "Tobias", "Tobias"),
            ("Backspace sending ^H", b"Wern\x08\x08\x08ren\r", "Wren", "Wren"),
            ("Backspace on an empty line", b"\x7fok\r", "ok", "ok"),
            ("Ctrl-U", b"Wrong Name\x15Wren\r", "Wren", "Wren"),
            ("Ctrl-W", b"Tobias Wern  \x17Wren\r", "Tobias Wren", "Tobias Wren"),
            ("a two-byte character", "Andr\u00e9\x7fe\r".encode(), "Andre", "Andre"),
            ("a three-byte character", "5\u20ac\x7f\r".encode(), "5", "5"),
            ("a control key", b"a\x02\x7fb\r", "b", "b"),
            ("a control key is no text", b"a\x02b\r", "ab", "ab"),
            ("a tab", b"a\tb\x7f\x7fc\r", "ac", "ac"),
            ("Ctrl-D in a line", b"abc\x04def\n", "abcdef", "abcdef"),
            ("Left, then a letter", b"Ma\x1b[Dx\r", "Mxa", "Mxa"),
            ("Left and Right", b"abc\x1b[D\x1b[D\x1b[CX\r", "abXc", "abXc"),
            ("Left and Right at the ends of the line", b"\x1b[Dab\x1b[Cc\r", "abc", "abc"),
            ("Left and Right in application mode", b"ac\x1bODb\x1bOCd\r", "abcd", "abcd"),
            ("Home and End", b"bc\x1b[Ha\x1b[Fd\r", "abcd", "abcd"),
            ("Ctrl-A and Ctrl-E", b"bc\x01a\x05d\r", "abcd", "abcd"),
            ("Home and End as consoles send them", b"bc\x1b[1~a\x1b[4~d\x1bOHz\r", "zabcd", "zabcd"),
            ("Home and End of rxvt and in application mode", b"bc\x1b[7~a\x1b[8~d\x1bOHz\x1bOFy\r", "zabcdy",
             "zabcdy"),
            ("Delete", b"abc\x1b[D\x1b[D\x1b[3~\r", "ac", "ac"),
            ("Delete at the end", b"ab\x1b[3~\r", "ab", "ab"),
            ("Backspace in the middle", b"abcd\x1b[D\x1b[D\x7f\r", "acd", "acd"),
            ("Ctrl-U in the middle", b"Bad Tobias" + b"\x1b[D" * 6 + b"\x15\r", "Tobias", "Tobias"),
            ("Ctrl-W in the middle", b"Tobias Bad Wren" + b"\x1b[D" * 4 + b"\x17\r", "Tobias Wren", "Tobias Wren"),
            ("Ctrl-D in the middle", b"abc\x1b[D\x04\r", "ab", "ab"),
            ("Up and Down", b"ab\x1b[A\x1b[Bc\r", "abc", "abc"),
            ("other keys", b"a\x1b[15~\x1b[1;5D\x1bOP\x1b[[A\x1bxb\r", "ab", "ab"),
            ("pasted text", b"\x1b[200~Tobias Wren\x1b[201~\r", "Tobias Wren", "Tobias Wren"),
            ("wide characters", "R\u00e9\u20ac\U0001f600\x7f\x7f\x7f\r".encode(), "R", "R"),
            ("a wide character in the middle", "\u4e16b\x1b[D\x1b[Da\x1b[Fc\r".encode(),
             "a\u4e16bc", "a\u4e16bc"),
            ("a combining mark", "e\u0301\x1b[Da\x1b[Fx\x7f\r".encode(), "ae\u0301", "ae\u0301"),
            ("a stray byte", b"ab\x80\x7f\r", "a", "a"),
            ("a cut-off character", b"a\xc3b\r", "ab", "ab"),
            ("bytes that make no character", b"a\xc0\xaf\xed\xa0\x80\xf5b\r", "ab", "ab"),
            ("a lead byte past U+10FFFF", b"a\xf5\x80\x80\x80b\r", "ab", "ab"),
            ("a control character beyond ASCII", b"a\xc2\x9bb\r", "ab", "ab"),
        ]
        for name, keys, line, shown in cases:
            with self.subTest(keys=name):
                self.setUp()
                self.ask()
                self.press(keys.decode("latin-1"))
                screen = screen_of("> " + self.expect("line:"))
                self.assertEqual((screen.lines()[0], screen.row, screen.column), ("> " + shown, 1, 0), "the screen")
                self.assertEqual(as_text(self.expect("\r\n")), line, "the line read")
                self.finish()

    def test_ctrl_c_in_a_line_read_restores_and_dies_of_sigint(self):
        self.ask()
        self.press("Tob")
        self.expect("Tob")
        self.press("\x03")
        self.assert_killed_by(signal.SIGINT)

    def test_ctrl_z_in_a_line_read_restores_and_continue_goes_on_with_the_line(self):
        self.ask()
        self.press("Tobas" + LEFT * 2)
        self.expect("Tobas\b\b")
        self.stop_with_ctrl_z_and_continue()
        self.wait_line_read()
        self.assertEqual(self.unread(), SHOWN_AGAIN + "> Tobas\b\b", "the prompt and the typing not shown again")
        self.press("i\r")
        self.assertEqual(screen_of("> " + self.expect("line:")).lines()[0], "> Tobias")
        self.assertEqual(self.expect("\r\n"), "Tobias")
        self.finish()

    def test_player_who_turned_echo_off_sees_no_typing(self):
        found = self.terminal.found
        self.addCleanup(setattr, self.terminal, "found", found)
        self.terminal.found = found[:LFLAG] + [found[LFLAG] & ~termios.ECHO] + found[LFLAG + 1:]
        self.terminal.reset()
        self.start_in_a_key_wait("echo", "ask")
        self.press("q")
        self.assertEqual(self.expect("got echo\r\n"), "", "the key was echoed")
        self.expect("> ")
        self.wait_line_read()
        self.press("Tob" + LEFT + "x" + BACKSPACE + "\r")
        self.assertEqual(self.expect("line:"), "", "the typing was echoed")
        self.assertEqual(self.expect("\r\n"), "Tob")
        self.finish()

    # --- hints -------------------------------------------------------------------

    def answer_one_wait(self, step, key, hints, term="xterm"):
        """Run the probe on one key wait (`step`) and answer it with `key`
        once it waits; what it showed before the key, and in all."""
        self.setUp()
        self.start(step, hints=hints, term=term)
        self.expect("waiting ")
        self.wait_key_mode()
        before = self.job.unread()
        self.press(key)
        self.finish()
        return before, self.job.output

    def test_hint_shows_after_silence_and_the_key_leaves_the_screen_as_without_it(self):
        cases = [  # the key wait, the key, TERM, the hint as written
            ("key", "k", "xterm", DIM_HINT),
            ("echo", "q", "xterm", DIM_HINT),
            ("echo", UP, "xterm", DIM_HINT),
            ("key:Your move? ", "k", "xterm", DIM_HINT),
            ("echo:Your move? ", "\r", "xterm", DIM_HINT),
            ("key", "k", "dumb", PLAIN_HINT),
            ("echo:Your move? ", "q", None, PLAIN_HINT),
        ]
        for step, key, term, hint in cases:
            with self.subTest(step=step, key=key, term=term):
                before, hinted = self.answer_one_wait(step, key, hints=True, term=term)
                self.assertTrue(before.endswith(hint), before)
                shown = screen_of(before)
                prompt = step.partition(":")[2]
                self.assertEqual(shown.lines()[1], prompt + HINT)
                self.assertEqual((shown.row, shown.column), (1, len(prompt)), "the cursor left its place")
                self.assertEqual(shown.dim_text(), {1: HINT} if hint == DIM_HINT else {})
                _, silent = self.answer_one_wait(step, key, hints=False, term=term)
                self.assertNotEqual(hinted, silent)
                self.assertEqual(screen_of(hinted).state(), screen_of(silent).state(), "the hint left a trace")

    def test_hint_only_where_it_fits_before_the_right_margin(self):
        cases = [  # the text before the wait, does the hint fit after it?
            ("x" * 66, True), ("x" * 67, False), ("\u4e16" * 33, True), ("\u4e16" * 34, False),
            ("x" * 80, False), ("x" * 81, True),
        ]
        for prompt, fits in cases:
            with self.subTest(prompt=prompt):
                before, hinted = self.answer_one_wait("echo:" + prompt, "q", hints=True)
                self.assertEqual(HINT in before, fits)
                _, silent = self.answer_one_wait("echo:" + prompt, "q", hints=False)
                self.assertEqual(screen_of(hinted).state(), screen_of(silent).state(), "the hint left a trace")

    def answer_one_line(self, keys, hints, term="xterm"):
        """Run the probe on one line read at the start of an empty screen and
        type `keys` once it reads; what it showed before the keys, and in all."""
        self.setUp()
        self.start("line", hints=hints, term=term)
        self.wait_line_read()
        before = self.job.unread()
        self.press(keys)
        self.expect("line:")
        self.expect("\r\n")
        self.finish()
        return before, self.job.output

    def test_line_read_on_an_empty_line_hints_and_the_typing_leaves_the_screen_as_without_it(self):
        cases = [  # what is typed, TERM, the hint as written
            ("Tobias\r", "xterm", DIM_LINE_HINT),
            ("\r", "xterm", DIM_LINE_HINT),
            (UP + "x\r", "xterm", DIM_LINE_HINT),  # Up leaves the line empty: the hint comes again
            ("a" + BACKSPACE + "b\r", "xterm", DIM_LINE_HINT),
            ("Tobias\r", "dumb", PLAIN_LINE_HINT),
        ]
        for keys, term, hint in cases:
            with self.subTest(keys=keys, term=term):
                before, hinted = self.answer_one_line(keys, hints=True, term=term)
                self.assertEqual(before, hint)
                shown = screen_of(before)
                self.assertEqual(shown.lines()[0], LINE_HINT)
                self.assertEqual((shown.row, shown.column), (0, 0), "the cursor left its place")
                self.assertEqual(shown.dim_text(), {0: LINE_HINT} if hint == DIM_LINE_HINT else {})
                _, silent = self.answer_one_line(keys, hints=False, term=term)
                self.assertNotEqual(hinted, silent)
                self.assertEqual(screen_of(hinted).state(), screen_of(silent).state(), "the hint left a trace")

    def test_no_hint_at_the_labelled_pause_nor_at_a_line_read_behind_a_prompt(self):
        self.start("pause", "ask", hints=True)
        self.expect("Press any key to continue . . .")
        self.wait_key_mode()
        self.assertEqual(self.unread(), "", "a hint at the labelled pause")
        self.press("k")
        self.expect("> ")
        self.wait_line_read()
        self.assertEqual(self.unread(), "", "a hint at a line read")
        self.press("x\r")
        self.expect_line("x")
        self.finish()

    def test_ctrl_z_takes_the_hint_off_and_fg_starts_the_wait_afresh(self):
        self.start("key:Ready? ", hints=True)
        self.expect("waiting key\r\nReady? " + DIM_HINT)
        self.wait_key_mode()
        self.stop_with_ctrl_z()
        self.assertEqual(self.unread(), "\x1b[K", "the hint was not taken off before the stop")
        os.kill(self.job.pid, signal.SIGCONT)
        self.expect("\x1b[K" + SHOWN_AGAIN + "Ready? " + DIM_HINT)
        self.wait_key_mode()
        self.press("k")
        self.assertEqual(self.expect("got key\r\n"), "\x1b[K")
        self.finish()

    def test_ctrl_z_and_fg_at_a_shell_bring_the_probe_back_though_a_parent_stops_too(self):
        # sh -c stays the probe's parent in its process group, as make does:
        # Ctrl-Z stops both, and the shell may see the parent stop and take
        # the terminal back before the probe's own stop is done.
        cycles = 3
        self.start_shell(probe_environment())
        self.press("sh -c '%s pid key ask; :'\r" % PROBE)
        self.expect("pid:")
        pid = int(self.expect("\r\n"))
        self.expect("waiting key\r\n")
        waiting = lambda: waits_for_keyboard(pid) and self.in_foreground(pid)  # noqa: E731
        for _ in range(cycles):
            self.stop_and_fg_at_shell(pid, waiting)
        self.press("k")
        self.expect("got key\r\n> ")
        self.press("Tob")
        self.expect("Tob")
        for _ in range(cycles):
            self.stop_and_fg_at_shell(pid, waiting)
            self.expect(SHOWN_AGAIN + "> Tob")
        self.press("ias\r")
        self.expect("line:Tobias\r\ndone\r\n")
        # And in a pause: the probe sleeps, with no key wait that could hint.
        self.press("env -u LD_PRELOAD sh -c '%s pid sleep:600000; :'\r" % PROBE)
        self.expect("pid:")
        pid = int(self.expect("\r\n"))
        self.expect("sleeping\r\n")
        for _ in range(cycles):
            self.stop_and_fg_at_shell(pid, lambda: process_state(pid) == "S" and self.in_foreground(pid))
        os.kill(pid, signal.SIGTERM)
        self.expect("Terminated")
        self.press("exit\r")
        self.assert_exit_zero()

    def test_fatal_index_check_restores(self):
        self.start_in_a_key_wait("key", "bad-index")
        self.press("k")
        self.expect("Illegal vector index: 1 max index = 0\r\n")
        self.assert_exit_status(1)
        self.assert_found_settings("terminal not restored after the fatal index check")


def main():
    global PROBE, NO_PAUSES
    PROBE, NO_PAUSES = take_arguments(["PATH_TO_KEY_PROBE", "LIBNO_PAUSES"])
    return run_at_terminal(failfast=True)


if __name__ == "__main__":
    sys.exit(main())

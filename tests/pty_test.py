#!/usr/bin/env python3
"""Drives key_probe through a real pseudo-terminal to check the key waits.

Usage: pty_test.py PATH_TO_KEY_PROBE [unittest options]

The whole run happens in a session of its own whose controlling terminal is
a fresh pty. Each probe runs there as the foreground job of that session, the
way a shell would start it: typed Ctrl-C, Ctrl-\\ and Ctrl-Z reach it as
signals, and its process group is not orphaned, so a stop really stops it.
Every wait has a timeout, so a broken build fails instead of hanging.
"""

import os
import resource
import select
import signal
import sys
import termios
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pty_driver import CC, CFLAG, IFLAG, ISPEED, LFLAG, OFLAG, OSPEED  # noqa: E402
from pty_driver import DEFAULT_SIGNALS as PROBE_DEFAULT_SIGNALS  # noqa: E402
from pty_driver import cc_number, describe, run_in_own_session  # noqa: E402

PROBE = None
TIMEOUT = 5.0        # seconds; generous, only ever reached when something broke
ESCAPE_TIMEOUT = 2.0  # a lone ESC must end the wait without another key

# What the probe prints once a wait is over.
ENDED_WAIT = ("got ", "paused", "done")

master = None
slave = None
found = None  # the settings every probe must find and leave


class KeyWaits(unittest.TestCase):
    def setUp(self):
        self.pid = None
        self.output = ""
        self.seen = 0
        # A fresh start: the found settings, nothing typed, nothing unread.
        termios.tcsetattr(slave, termios.TCSANOW, found)
        termios.tcflush(slave, termios.TCIOFLUSH)
        while select.select([master], [], [], 0)[0]:
            os.read(master, 4096)

    def tearDown(self):
        if self.pid is not None:
            try:
                os.kill(self.pid, signal.SIGKILL)
                os.waitpid(self.pid, 0)
            except (ProcessLookupError, ChildProcessError):
                pass
            self.pid = None

    # --- driving the probe -------------------------------------------------

    def start(self, *steps, stdin=None):
        self.tearDown()
        self.output = ""
        self.seen = 0
        self.steps = steps
        pid = os.fork()
        if pid == 0:
            try:
                os.setpgid(0, 0)
                for sig in PROBE_DEFAULT_SIGNALS:
                    signal.signal(sig, signal.SIG_DFL)
                # Become the foreground job before the probe runs; a background
                # job would be stopped when it changes the terminal settings.
                signal.signal(signal.SIGTTOU, signal.SIG_IGN)
                os.tcsetpgrp(slave, os.getpid())
                signal.signal(signal.SIGTTOU, signal.SIG_DFL)
                signal.pthread_sigmask(signal.SIG_SETMASK, [])
                resource.setrlimit(resource.RLIMIT_CORE, (0, 0))  # SIGQUIT: no core file
                os.dup2(slave if stdin is None else stdin, 0)
                os.dup2(slave, 1)
                os.dup2(slave, 2)
                os.execv(PROBE, [PROBE] + list(steps))
            except BaseException as error:  # the child must never return into unittest
                os.write(2, ("cannot start probe: %s\n" % error).encode())
            os._exit(127)
        self.pid = pid

    def press(self, keys):
        os.write(master, keys.encode("latin-1"))

    def read_available(self, wait=0.0):
        """Take in what the probe has written so far; False when there was nothing."""
        if not select.select([master], [], [], wait)[0]:
            return False
        try:
            data = os.read(master, 4096)
        except OSError:
            return False
        self.output += data.decode("latin-1")
        return bool(data)

    def unread(self):
        while self.read_available():
            pass
        return self.output[self.seen:]

    def expect(self, text, timeout=TIMEOUT):
        """Wait until text appears in the probe's output; return what came before it."""
        deadline = time.monotonic() + timeout
        while True:
            at = self.output.find(text, self.seen)
            if at >= 0:
                before = self.output[self.seen:at]
                self.seen = at + len(text)
                return before
            left = deadline - time.monotonic()
            if left <= 0:
                self.fail("probe %s: no %r within %.1f s; output so far: %r"
                          % (" ".join(self.steps), text, timeout, self.output))
            self.read_available(min(left, 0.1))

    def expect_line(self, text, why=None):
        """Wait for the probe's next line read and check the text it got."""
        self.expect("line:")
        self.assertEqual(self.expect("\r\n"), text, why)

    def wait_status(self, options=0, timeout=TIMEOUT):
        deadline = time.monotonic() + timeout
        while True:
            pid, status = os.waitpid(self.pid, os.WNOHANG | options)
            if pid == self.pid:
                return status
            if time.monotonic() > deadline:
                self.unread()
                self.fail("probe %s: still running after %.1f s; output: %r"
                          % (" ".join(self.steps), timeout, self.output))
            self.read_available(0.005)

    def wait_exit(self):
        status = self.wait_status()
        self.pid = None
        return status

    def settings(self):
        return termios.tcgetattr(slave)

    def wait_key_mode(self, echo=False):
        """Wait until the probe has switched the terminal for a key wait; check how."""
        deadline = time.monotonic() + TIMEOUT
        while True:
            now = self.settings()
            if not now[LFLAG] & termios.ICANON:
                break
            if any(marker in self.unread() for marker in ENDED_WAIT):
                self.fail("probe %s: the wait ended before a key was typed; output: %r"
                          % (" ".join(self.steps), self.output))
            if time.monotonic() > deadline:
                self.unread()
                self.fail("probe %s: terminal never left canonical mode; output: %r"
                          % (" ".join(self.steps), self.output))
            time.sleep(0.001)
        off = termios.ICANON | (0 if echo else termios.ECHO)
        self.assertEqual(now[LFLAG], found[LFLAG] & ~off,
                         "a key wait switches off ICANON%s and nothing else"
                         % ("" if echo else " and ECHO"))
        self.assertTrue(now[LFLAG] & termios.ISIG, "Ctrl-C must still work in a key wait")
        for field in (IFLAG, OFLAG, CFLAG, ISPEED, OSPEED):
            self.assertEqual(now[field], found[field], "only the local modes change")
        self.assertEqual(cc_number(now[CC][termios.VMIN]), 1)
        self.assertEqual(cc_number(now[CC][termios.VTIME]), 0)
        for marker in ENDED_WAIT:
            self.assertNotIn(marker, self.unread(), "the wait ended before a key was typed")

    def assert_found_settings(self, why):
        now = self.settings()
        if now != found:
            names = ("iflag", "oflag", "cflag", "lflag", "ispeed", "ospeed")
            changes = ["%s %#o -> %#o" % (names[k], found[k], now[k])
                       for k in range(CC) if now[k] != found[k]]
            changes += ["c_cc[%d] %r -> %r" % (k, found[CC][k], now[CC][k])
                        for k in range(len(found[CC])) if now[CC][k] != found[CC][k]]
            self.fail("%s: %s" % (why, ", ".join(changes)))

    def finish(self):
        self.expect("done\r\n")
        status = self.wait_exit()
        self.assertTrue(os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0,
                        "probe " + describe(status))
        self.assert_found_settings("terminal settings changed after a normal exit")

    # --- the cases -----------------------------------------------------------

    def test_one_key_without_enter_ends_the_wait_unechoed(self):
        self.start("key")
        self.expect("waiting key\r\n")
        self.wait_key_mode()
        self.press("q")
        self.assertEqual(self.expect("got key\r\n"), "", "the key was echoed")
        self.finish()

    def test_echo_wait_shows_the_key(self):
        self.start("echo")
        self.expect("waiting echo\r\n")
        self.wait_key_mode(echo=True)
        self.press("q")
        self.assertEqual(self.expect("got echo\r\n"), "q", "the key was not echoed once")
        self.finish()

    def test_keys_typed_during_a_wait_queue_for_the_next_waits(self):
        self.start("key", "key", "key", "line")
        self.expect("waiting key\r\n")
        self.wait_key_mode()
        self.press("xyzrest\n")
        for _ in range(3):
            self.expect("got key\r\n")
        self.expect_line("rest")
        self.finish()

    def test_line_typed_during_a_wait_gives_its_first_key_and_keeps_the_rest(self):
        self.start("key", "line")
        self.expect("waiting key\r\n")
        self.wait_key_mode()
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
                self.start("key", "line")
                self.expect("waiting key\r\n")
                self.wait_key_mode()
                self.press(sequence)
                self.expect("got key\r\n")
                self.press("rest\n")
                self.expect_line("rest", "part of the %s sequence was left over" % name)
                self.finish()

    def test_lone_escape_is_a_key_by_itself(self):
        self.start("key", "line")
        self.expect("waiting key\r\n")
        self.wait_key_mode()
        self.press("\x1b")
        self.expect("got key\r\n", timeout=ESCAPE_TIMEOUT)
        self.press("rest\n")
        self.expect_line("rest", "the ESC was left over")
        self.finish()

    def test_settings_as_found_after_normal_exit(self):
        self.start("settings", "key", "echo", "pause", "settings")
        first = self.expect("waiting key\r\n")
        self.assertEqual(first, "lflag:%d\r\n" % found[LFLAG])
        self.wait_key_mode()
        self.press("1")
        self.expect("waiting echo\r\n")
        self.wait_key_mode(echo=True)
        self.press("2")
        self.expect("Press any key to continue . . .")
        self.wait_key_mode()
        self.press("3")
        self.expect("paused\r\n")
        self.expect("lflag:%d\r\n" % found[LFLAG])
        self.finish()

    def check_killed_in_key_wait(self, sig, keys=None):
        self.start("key")
        self.expect("waiting key\r\n")
        self.wait_key_mode()
        if keys is None:
            os.kill(self.pid, sig)
        else:
            self.press(keys)
        status = self.wait_exit()
        self.assertTrue(os.WIFSIGNALED(status) and os.WTERMSIG(status) == sig,
                        "probe %s, not killed by %s" % (describe(status), sig.name))
        self.assert_found_settings("terminal not restored after " + sig.name)

    def test_ctrl_c_restores_and_dies_of_sigint(self):
        self.check_killed_in_key_wait(signal.SIGINT, keys="\x03")

    def test_ctrl_backslash_restores_and_dies_of_sigquit(self):
        self.check_killed_in_key_wait(signal.SIGQUIT, keys="\x1c")

    def test_sigterm_restores_and_dies_of_it(self):
        self.check_killed_in_key_wait(signal.SIGTERM)

    def test_sighup_restores_and_dies_of_it(self):
        self.check_killed_in_key_wait(signal.SIGHUP)

    def test_ctrl_z_restores_and_continue_resumes_the_wait(self):
        self.start("key")
        self.expect("waiting key\r\n")
        self.wait_key_mode()
        self.press("\x1a")
        status = self.wait_status(os.WUNTRACED)
        self.assertTrue(os.WIFSTOPPED(status) and os.WSTOPSIG(status) == signal.SIGTSTP,
                        "probe " + describe(status) + ", not stopped by SIGTSTP")
        self.assert_found_settings("terminal not as found while the game is stopped")
        os.kill(self.pid, signal.SIGCONT)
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


def run_cases(terminal, argv):
    global master, slave, found
    master, slave, found = terminal.master, terminal.slave, terminal.found
    program = unittest.main(argv=argv, exit=False, verbosity=2, failfast=True)
    return 0 if program.result.wasSuccessful() else 1


def main():
    global PROBE
    if len(sys.argv) < 2 or not os.access(sys.argv[1], os.X_OK):
        sys.stderr.write("usage: pty_test.py PATH_TO_KEY_PROBE [unittest options]\n")
        return 2
    PROBE = os.path.abspath(sys.argv[1])
    argv = [sys.argv[0]] + sys.argv[2:]
    return run_in_own_session(lambda terminal: run_cases(terminal, argv))


if __name__ == "__main__":
    sys.exit(main())

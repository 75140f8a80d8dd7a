"""Running the built programs, one way for every end-to-end suite.

- take_arguments reads the programs a suite is given on its command line
  (GAMES: the three that add_games_suite passes to each games suite).
- game_environment is the environment of every run: each pause skipped by
  the preloaded no_pauses library, so that no test sleeps through one, and,
  where a test asks, dice fixed by the clock.
- wine_environment is that of a Windows program's run under wine, in a
  wine folder of the suite's own.
- play_piped runs a program on input piped in and gives what it showed;
  start_piped, type_all and close_pipes are for a test that acts while the
  run goes on.
- AtTerminal is a case that plays one program at a time as the foreground
  job of a pseudo-terminal, waits until it sits in a key wait or reads a
  line, and checks how it ends; it may also start a real shell there and
  stop and continue the shell's job with Ctrl-Z and fg. run_at_terminal
  runs a suite of them in a session of its own (pty_driver does the
  terminal's mechanics).
"""
import collections
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import termios
import unittest

from game_files import as_bytes
from pty_driver import (CC, CFLAG, IFLAG, ISPEED, LFLAG, OFLAG, OSPEED, Job, cc_number, describe, game_lflag,
                        process_state, run_in_own_session, settings_changes)

# The built games and the no_pauses library, as every games suite gets them.
GAMES = ("THALORIAN", "THALORIAN_DUEL", "LIBNO_PAUSES")


def take_arguments(names):
    """The paths that come first on the command line, one for each of
    `names`, made absolute. They are taken off sys.argv, which keeps the
    unittest options that follow; a missing one ends the suite with its
    usage line."""
    given = sys.argv[1:1 + len(names)]
    if len(given) < len(names) or not all(os.path.isfile(path) for path in given):
        sys.stderr.write("usage: %s %s [unittest options]\n" % (os.path.basename(sys.argv[0]), " ".join(names)))
        sys.exit(2)
    del sys.argv[1:1 + len(names)]
    return [os.path.abspath(path) for path in given]


def game_environment(no_pauses, clock=None):
    """The environment of a scripted run: every pause skipped by the
    preloaded no_pauses library and, given a clock, repeatable dice."""
    env = dict(os.environ)
    env["LD_PRELOAD"] = no_pauses
    if clock is not None:
        env["THALORIAN_FIXED_CLOCK"] = str(clock)
    # A sanitizer build must accept the preloaded library ahead of its runtime.
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0"
    return env


def wine_environment(wine, wineserver, no_pauses, program):
    """The environment of a Windows program's run under wine, pauses skipped
    as in the Linux runs: a new wine folder of the suite's own, set up by a
    first run of `program`, removed with its server when the suite ends."""
    prefix = tempfile.mkdtemp(prefix="thalorian-wine-")
    unittest.addModuleCleanup(shutil.rmtree, prefix)
    # cmd.exe speaks the locale's language; the pause's words are checked in
    # English. No .NET or web runtime is offered for the new folder.
    env = dict(game_environment(no_pauses), WINEPREFIX=prefix, WINEDEBUG="-all", LC_ALL="C",
               WINEDLLOVERRIDES="mscoree,mshtml=")
    env.pop("DISPLAY", None)
    # Cleanups run last first: wine's server for this folder stops before
    # the folder goes.
    unittest.addModuleCleanup(subprocess.run, [wineserver, "-k"], env=env, timeout=60)
    # A new wine folder is set up by the first program run in it, with words
    # of its own on standard error; the suite's runs find it ready.
    subprocess.run([wine, program, "--version"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   check=True, timeout=300)
    return env


# What a run with piped input showed: its exit status, and its standard
# output and error as text of one character a byte (Latin-1).
PipedRun = collections.namedtuple("PipedRun", "status out err")


def play_piped(command, typed, folder, env, timeout, stdout=subprocess.PIPE, preexec_fn=None):
    """Run `command` in `folder` with `typed` as its whole input; it must
    end by itself within `timeout` seconds. `stdout` may send its output
    elsewhere, which then shows as empty."""
    run = subprocess.run(list(command), input=as_bytes(typed), cwd=folder, env=env, stdout=stdout,
                         stderr=subprocess.PIPE, timeout=timeout, preexec_fn=preexec_fn)
    return PipedRun(run.returncode, (run.stdout or b"").decode("latin-1"), run.stderr.decode("latin-1"))


def start_piped(command, folder, env, stdout=subprocess.PIPE):
    """Start `command` in `folder` with its input on a pipe and its standard
    error (and, unless told otherwise, its output) read by the test."""
    return subprocess.Popen(list(command), cwd=folder, env=env, stdin=subprocess.PIPE, stdout=stdout,
                            stderr=subprocess.PIPE)


def type_all(run, typed):
    """Give a started run its whole input at once (small enough for the
    pipe's buffer) and close it, so that the end of input follows. A run
    that has ended already takes nothing."""
    try:
        run.stdin.write(as_bytes(typed))
        run.stdin.close()
    except BrokenPipeError:
        pass


def close_pipes(run):
    """Close the pipes of a started run's output that the test still holds."""
    for stream in (run.stdout, run.stderr):
        if stream:
            stream.close()


SHELL_PROMPT = "$ "  # the prompt of start_shell's dash


class AtTerminal(unittest.TestCase):
    """A case that plays one program at a time as the foreground job of the
    session's pseudo-terminal, as a shell starts it."""

    terminal = None      # the session's pty, shared by every case; run_at_terminal sets it
    TIMEOUT = 10.0       # seconds a wait may take; only ever reached when something broke
    PROGRAM = "program"  # what a failure calls the program
    WAIT_ENDED = ()      # what the program shows once a key wait is over, never before the key
    ALARMS = ()          # what the program must never show

    def setUp(self):
        super().setUp()
        self.terminal.reset()
        self.job = None

    def tearDown(self):
        self.stop_job()
        super().tearDown()

    def start_job(self, argv, **options):
        """Start argv as the foreground job (Job's options: cwd, env, stdin, stdout)."""
        self.stop_job()
        self.job = Job(self.terminal, argv, timeout=self.TIMEOUT, **options)
        self.job.failure = self.failureException
        return self.job

    def stop_job(self):
        if self.job is not None:
            self.job.kill()

    # --- waits ---------------------------------------------------------------

    def wait_key_mode(self):
        """Wait until the program sleeps in a key wait; check the terminal's
        settings."""
        def in_key_wait():
            if any(text in self.job.unread() for text in self.WAIT_ENDED):
                self.job.fail("the wait ended before a key was typed")
            return not self.terminal.settings()[LFLAG] & termios.ICANON and self.job.blocked_reading()
        self.job.wait_until(in_key_wait, "switched to a key wait")
        self.assert_key_wait_settings(self.terminal.settings())
        for text in self.WAIT_ENDED:
            self.assertNotIn(text, self.job.unread(), "the wait ended before a key was typed")

    def wait_line_read(self):
        """Wait until the program has taken every key typed and sleeps
        reading a line, with the terminal set as for the game's keys."""
        self.job.wait_until(lambda: self.terminal.settings()[LFLAG] == game_lflag(self.terminal.found)
                            and self.terminal.unread_input() == 0 and self.job.blocked_reading(),
                            "waited for a line with every key taken")

    def stop_with_ctrl_z(self):
        """Ctrl-Z: the program stops with the terminal as found."""
        self.job.type("\x1a")
        self.assert_stopped_by(signal.SIGTSTP)
        self.assert_found_settings("terminal not as found while the game is stopped")

    # --- a real shell ------------------------------------------------------------

    def start_shell(self, env, cwd=None):
        """Start dash, interactive with job control, as the foreground job;
        wait for its prompt."""
        dash = shutil.which("dash")
        self.assertIsNotNone(dash, "dash not found")
        self.start_job([dash, "-i"], cwd=cwd, env=dict(env, PS1=SHELL_PROMPT))
        self.job.expect(SHELL_PROMPT)

    def stop_and_fg_at_shell(self, pid, back):
        """Ctrl-Z stops the shell's job, the program `pid` with it, and the
        shell's prompt finds the terminal as found; then fg, and wait until
        back() tells that the program carries on."""
        self.job.type("\x1a")
        self.job.expect("Stopped")
        self.job.expect(SHELL_PROMPT)
        self.job.wait_until(lambda: process_state(pid) == "T", "stopped %d" % pid)
        self.assert_found_settings("terminal not as found at the shell's prompt")
        self.job.type("fg\r")
        self.job.wait_until(back, "brought %d back with fg" % pid)

    def in_foreground(self, pid):
        """Does the process group of `pid` have the terminal?"""
        return os.tcgetpgrp(self.terminal.slave) == os.getpgid(pid)

    # --- the terminal's settings -------------------------------------------------

    def assert_key_wait_settings(self, now):
        """`now` is the found settings switched for a key wait: ICANON and
        ECHO off, nothing else."""
        found = self.terminal.found
        self.assertEqual(now[LFLAG], game_lflag(found), "a key wait switches off ICANON and ECHO and nothing else")
        self.assertTrue(now[LFLAG] & termios.ISIG, "Ctrl-C must still work in a key wait")
        for field in (IFLAG, OFLAG, CFLAG, ISPEED, OSPEED):
            self.assertEqual(now[field], found[field], "only the local modes change")
        self.assertEqual(cc_number(now[CC][termios.VMIN]), 1)
        self.assertEqual(cc_number(now[CC][termios.VTIME]), 0)

    def assert_found_settings(self, why):
        """The terminal is set as it was found."""
        now = self.terminal.settings()
        if now != self.terminal.found:
            self.fail("%s: %s" % (why, settings_changes(self.terminal.found, now)))

    # --- how the program ends ------------------------------------------------------

    def assert_stopped_by(self, sig):
        status = self.job.wait_status(os.WUNTRACED)
        self.assertTrue(os.WIFSTOPPED(status) and os.WSTOPSIG(status) == sig,
                        "%s %s, not stopped by %s" % (self.PROGRAM, describe(status), sig.name))

    def assert_exit_status(self, code):
        """The program ends by itself with status `code`, showing no alarm."""
        status = self.job.wait_exit()
        self.assertTrue(os.WIFEXITED(status) and os.WEXITSTATUS(status) == code,
                        "%s %s; output: %r" % (self.PROGRAM, describe(status), self.job.output[-500:]))
        self.assert_no_alarm()

    def assert_exit_zero(self):
        """The program ends with status 0 and leaves the terminal as found."""
        self.assert_exit_status(0)
        self.assert_found_settings("terminal settings changed after a normal exit")

    def assert_killed_by(self, sig):
        """The program dies of `sig` and leaves the terminal as found."""
        status = self.job.wait_exit()
        self.assertTrue(os.WIFSIGNALED(status) and os.WTERMSIG(status) == sig,
                        "%s %s, not killed by %s" % (self.PROGRAM, describe(status), sig.name))
        self.assert_no_alarm()
        self.assert_found_settings("terminal not restored after " + sig.name)

    def assert_no_alarm(self):
        for alarm in self.ALARMS:
            self.assertNotIn(alarm, self.job.output)


def run_at_terminal(**unittest_options):
    """Run this suite's cases (unittest.main, verbose) in a session of its
    own on a fresh pty, which every AtTerminal case plays at; the suite's
    exit code."""
    def run_cases(terminal):
        AtTerminal.terminal = terminal
        program = unittest.main(exit=False, verbosity=2, **unittest_options)
        return 0 if program.result.wasSuccessful() else 1
    return run_in_own_session(run_cases)

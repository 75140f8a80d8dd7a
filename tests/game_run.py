"""Running the built programs, one way for every end-to-end suite.

- take_arguments reads the programs a suite is given on its command line
  (GAMES: the three that add_games_suite passes to each games suite).
- game_environment is the environment of every run: each pause skipped by
  the preloaded no_pauses library, so that no test sleeps through one, and,
  where a test asks, dice fixed by the clock.
- play_piped runs a program on input piped in and gives what it showed;
  start_piped, type_all and close_pipes are for a test that acts while the
  run goes on.
"""
import collections
import os
import subprocess
import sys

from game_files import as_bytes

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

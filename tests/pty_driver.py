"""The mechanics of driving programs through a real pseudo-terminal, on
which game_run's AtTerminal builds the test cases.

The driver runs in a session of its own whose controlling terminal is a
fresh pty, and starts each program as the foreground job of that session,
the way a shell does: typed Ctrl-C and Ctrl-Z reach it as signals, and its
process group is not orphaned, so a stop really stops it. Every wait has a
timeout, so a broken build fails instead of hanging.
"""

import fcntl
import os
import resource
import select
import signal
import struct
import sys
import termios
import time

IFLAG, OFLAG, CFLAG, LFLAG, ISPEED, OSPEED, CC = range(7)
ROWS, COLUMNS = 24, 80  # the size of the session's terminal

# Signal dispositions a program must start with, whatever the driver inherited.
DEFAULT_SIGNALS = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT,
                   signal.SIGTSTP, signal.SIGTTIN, signal.SIGTTOU, signal.SIGPIPE,
                   signal.SIGXFSZ, signal.SIGCONT, signal.SIGCHLD)

# The system calls a program waits for its keyboard in: read of standard
# input, and poll or ppoll, which the games wait in at a terminal; for
# telling "waiting for a key" apart from "still busy". On other machines only
# the sleeping state is checked.
READ_SYSCALL = {"x86_64": 0, "aarch64": 63, "riscv64": 63, "i686": 3, "i386": 3,
                "armv7l": 3, "ppc64le": 3, "s390x": 3}
POLL_SYSCALLS = {"x86_64": (7, 271), "aarch64": (73,), "riscv64": (73,), "i686": (168, 309), "i386": (168, 309),
                 "armv7l": (168, 336), "ppc64le": (167, 281), "s390x": (168, 302)}


def describe(status):
    if os.WIFEXITED(status):
        return "exited with %d" % os.WEXITSTATUS(status)
    if os.WIFSIGNALED(status):
        return "killed by %s" % signal.Signals(os.WTERMSIG(status)).name
    if os.WIFSTOPPED(status):
        return "stopped by %s" % signal.Signals(os.WSTOPSIG(status)).name
    return "status %#x" % status


def cc_number(value):
    # tcgetattr gives VMIN and VTIME as numbers in non-canonical mode only.
    return value if isinstance(value, int) else value[0]


def settings_changes(before, after):
    """The differences between two tcgetattr results, in words."""
    names = ("iflag", "oflag", "cflag", "lflag", "ispeed", "ospeed")
    changes = ["%s %#o -> %#o" % (names[k], before[k], after[k])
               for k in range(CC) if after[k] != before[k]]
    changes += ["c_cc[%d] %r -> %r" % (k, before[CC][k], after[CC][k])
                for k in range(len(before[CC])) if after[CC][k] != before[CC][k]]
    return ", ".join(changes)


def game_lflag(found):
    """The local modes a game keeps at a terminal from its first key wait,
    pause or line read to its end: keys one at a time, never echoed by the
    terminal (an echoing wait and a line read show the keys themselves)."""
    return found[LFLAG] & ~(termios.ICANON | termios.ECHO)


class Terminal:
    """The session's pty: the driver holds both ends for the whole run."""

    def __init__(self):
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSCTTY, 0)
        # The driver sets the terminal back between programs from the
        # background; it must not be stopped for that.
        signal.signal(signal.SIGTTOU, signal.SIG_IGN)
        found = termios.tcgetattr(self.slave)
        # Unusual but harmless values, so a program that puts back "sane"
        # defaults instead of what it found is caught.
        found[CC][termios.VMIN] = bytes([7])
        found[CC][termios.VTIME] = bytes([3])
        termios.tcsetattr(self.slave, termios.TCSANOW, found)
        self.found = termios.tcgetattr(self.slave)
        # The size of the screen the tests read (terminal_screen).
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))

    def settings(self):
        return termios.tcgetattr(self.slave)

    def reset(self):
        """A fresh start: the found settings, nothing typed, nothing unread."""
        termios.tcsetattr(self.slave, termios.TCSANOW, self.found)
        termios.tcflush(self.slave, termios.TCIOFLUSH)
        while select.select([self.master], [], [], 0)[0]:
            try:
                if not os.read(self.master, 4096):
                    break
            except OSError:
                break

    def unread_input(self):
        """How many typed bytes no program has read yet."""
        return struct.unpack("i", fcntl.ioctl(self.slave, termios.FIONREAD, b"\0\0\0\0"))[0]

    def take_foreground(self):
        """What a shell does when a job stops: it takes the terminal back."""
        os.tcsetpgrp(self.slave, os.getpgrp())


class Job:
    """One program started as the foreground job of the driver's session."""

    def __init__(self, terminal, argv, cwd=None, env=None, timeout=10.0, stdin=None, stdout=None):
        # stdin, stdout: file descriptors the program reads, or writes its
        # output to, instead of the terminal.
        self.terminal = terminal
        self.argv = list(argv)
        self.timeout = timeout
        self.output = ""
        self.seen = 0
        self.failure = AssertionError
        slave = terminal.slave
        pid = os.fork()
        if pid == 0:
            try:
                os.setpgid(0, 0)
                for sig in DEFAULT_SIGNALS:
                    signal.signal(sig, signal.SIG_DFL)
                # Become the foreground job before the program runs; a
                # background job would be stopped when it changes the settings.
                signal.signal(signal.SIGTTOU, signal.SIG_IGN)
                os.tcsetpgrp(slave, os.getpid())
                signal.signal(signal.SIGTTOU, signal.SIG_DFL)
                signal.pthread_sigmask(signal.SIG_SETMASK, [])
                resource.setrlimit(resource.RLIMIT_CORE, (0, 0))  # SIGQUIT: no core file
                if cwd is not None:
                    os.chdir(cwd)
                os.dup2(slave if stdin is None else stdin, 0)
                os.dup2(slave if stdout is None else stdout, 1)
                os.dup2(slave, 2)
                os.execve(self.argv[0], self.argv, os.environ if env is None else env)
            except BaseException as error:  # the child must never return into the driver
                os.write(2, ("cannot start %s: %s\n" % (self.argv[0], error)).encode())
            os._exit(127)
        self.pid = pid

    def fail(self, message):
        command = " ".join([os.path.basename(self.argv[0])] + self.argv[1:])
        raise self.failure("%s: %s; output so far: %r" % (command, message, self.output))

    # --- the keyboard and the screen -----------------------------------------

    def type(self, keys):
        os.write(self.terminal.master, keys.encode("latin-1"))

    def read_available(self, wait=0.0):
        """Take in what the program has written so far; False when there was nothing."""
        if not select.select([self.terminal.master], [], [], wait)[0]:
            return False
        try:
            data = os.read(self.terminal.master, 4096)
        except OSError:
            return False
        self.output += data.decode("latin-1")
        return bool(data)

    def unread(self):
        """What the program wrote after the last text expected."""
        while self.read_available():
            pass
        return self.output[self.seen:]

    def expect(self, text, timeout=None):
        """Wait until text appears in the output; return what came before it."""
        deadline = time.monotonic() + (self.timeout if timeout is None else timeout)
        while True:
            at = self.output.find(text, self.seen)
            if at >= 0:
                before = self.output[self.seen:at]
                self.seen = at + len(text)
                return before
            left = deadline - time.monotonic()
            if left <= 0:
                self.fail("no %r in time" % text)
            self.read_available(min(left, 0.1))

    # --- the process -----------------------------------------------------------

    def poll_status(self, options=0):
        pid, status = os.waitpid(self.pid, os.WNOHANG | options)
        return status if pid == self.pid else None

    def wait_status(self, options=0):
        deadline = time.monotonic() + self.timeout
        while True:
            status = self.poll_status(options)
            if status is not None:
                return status
            if time.monotonic() > deadline:
                self.unread()
                self.fail("still running after %.1f s" % self.timeout)
            self.read_available(0.005)

    def wait_exit(self):
        status = self.wait_status()
        self.pid = None
        self.unread()
        return status

    def kill(self):
        if self.pid is None:
            return
        try:
            os.kill(self.pid, signal.SIGKILL)
            os.kill(self.pid, signal.SIGCONT)
        except ProcessLookupError:
            pass
        try:
            os.waitpid(self.pid, 0)
        except ChildProcessError:
            pass
        self.pid = None

    def blocked_reading(self):
        """True when the program sleeps waiting for its standard input."""
        return waits_for_keyboard(self.pid)

    def wait_until(self, condition, what):
        """Poll condition while taking in output; fail if the program ends first."""
        deadline = time.monotonic() + self.timeout
        while not condition():
            if self.pid is not None and self.poll_status(os.WUNTRACED) is not None:
                self.pid = None
                self.fail("ended or stopped while waiting for: " + what)
            if time.monotonic() > deadline:
                self.unread()
                self.fail("never " + what)
            self.read_available(0.002)


def process_state(pid):
    """The state letter of a process (S sleeping, T stopped...); None when gone."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0]
    except OSError:
        return None


def session_process(path):
    """The pid of the program `path` running in this session; None if none."""
    for entry in os.listdir("/proc"):
        try:
            if entry.isdigit() and os.getsid(int(entry)) == os.getsid(0) \
                    and os.readlink("/proc/%s/exe" % entry) == path:
                return int(entry)
        except OSError:
            continue
    return None


def waits_for_keyboard(pid):
    """True when the process sleeps waiting for its standard input: in a read
    of it, or in a poll (which the games watch it with)."""
    if process_state(pid) != "S":
        return False
    machine = os.uname().machine
    if machine not in READ_SYSCALL:
        return True
    try:
        with open("/proc/%d/syscall" % pid) as f:
            call = f.read().split()
    except OSError:
        return True  # no more detail on this machine
    if len(call) < 2 or call[0] == "running":
        return False
    number = int(call[0])
    return (number == READ_SYSCALL[machine] and int(call[1], 16) == 0) or number in POLL_SYSCALLS[machine]


def run_in_own_session(body):
    """Run body(terminal) in a forked child that leads a session on a new pty.

    Returns body's exit code, or 1 when the child did not end normally.
    """
    sys.stdout.flush()
    sys.stderr.flush()
    child = os.fork()
    if child == 0:
        code = 1
        try:
            os.setsid()
            code = body(Terminal())
        except BaseException as error:  # the child must never go on as the parent
            sys.stderr.write("pty session setup failed: %r\n" % error)
        finally:
            sys.stdout.flush()
            sys.stderr.flush()
            os._exit(code)
    _, status = os.waitpid(child, 0)
    if os.WIFEXITED(status):
        return os.WEXITSTATUS(status)
    sys.stderr.write("pty test driver " + describe(status) + "\n")
    return 1

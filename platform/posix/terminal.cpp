#include "toolkit/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "toolkit/deadly_signals.h"
#include "toolkit/key_by_key_terminal.h"

namespace {

const int KEYBOARD = 0;  // standard input

struct termios foundSettings;  // the terminal as the player had it
struct termios gameSettings;   // keys one at a time, unechoed, as the terminal holds them
volatile sig_atomic_t gameHasTerminal = 0;  // for handlers and exit: is a restore needed?
int echoChannel = KEYBOARD;       // where the echo goes: the terminal the keys come from
bool styled = false;              // the terminal understands escape sequences (TERM)
struct sigaction stopAction;      // put back after each stop, which needs the default action
int comeBack[2] = {-1, -1};       // a pipe: coming back from a stop wakes the wait in progress
volatile sig_atomic_t continued = 0;  // how often the game was continued, for a stop that came too late

// What takes the game's mark (a hint) off the screen, should the game stop or
// end while it shows; handlers read it, so it must be lock-free.
std::atomic<const char*> markEraser{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free, "handlers read the eraser");

// WriteAll: the whole text to a descriptor; safe in a signal handler.
void WriteAll(int fd, const char* text, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, text, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text += n;
        size -= static_cast<size_t>(n);
    }
}

// InForeground: does the game's process group have the terminal, rather
// than the shell?
bool InForeground() { return tcgetpgrp(KEYBOARD) == getpgrp(); }

// EraseMark: take the game's mark off the screen before the shell writes
// there; safe in a signal handler.
void EraseMark() {
    const char* erase = markEraser.exchange(nullptr);
    if (erase == nullptr || !InForeground()) return;
    size_t size = 0;
    while (erase[size] != '\0') ++size;
    WriteAll(echoChannel, erase, size);
}

// SameSettings: do two terminal settings agree on everything the game sets?
bool SameSettings(const struct termios& one, const struct termios& other) {
    if (one.c_iflag != other.c_iflag || one.c_oflag != other.c_oflag || one.c_cflag != other.c_cflag ||
        one.c_lflag != other.c_lflag) {
        return false;
    }
    for (int i = 0; i < NCCS; ++i) {
        if (one.c_cc[i] != other.c_cc[i]) return false;
    }
    return true;
}

// GiveBackTerminal: the player's settings again; safe in a signal handler.
// Under make or sh, Ctrl-Z also stops the parent, and the shell may take the
// terminal back before the game's handler runs. Setting the terminal from the
// background would then stop the game a second time (SIGTTOU), right after
// fg: so SIGTTOU is held meanwhile, and settings that are no longer the
// game's are left to whoever set them (a shell that puts its own back).
void GiveBackTerminal() {
    struct termios now;
    if (tcgetattr(KEYBOARD, &now) != 0 || !SameSettings(now, gameSettings)) return;
    sigset_t ttou;
    sigset_t previous;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &previous);
    tcsetattr(KEYBOARD, TCSANOW, &foundSettings);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
}

// GiveBackAtDeadlySignal: the terminal as the player had it, before a
// signal ends the game; safe in a signal handler.
void GiveBackAtDeadlySignal() {
    if (!gameHasTerminal) return;
    EraseMark();
    GiveBackTerminal();
}

// OnStop: Ctrl-Z hands the player a normal shell.
void OnStop(int) {
    const int savedErrno = errno;
    const sig_atomic_t continuedBefore = continued;
    if (gameHasTerminal) {
        EraseMark();
        GiveBackTerminal();
    }
    signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    // Under make, the shell sees make stop and may continue the job before
    // this handler gets here: stopping now would be for good.
    if (continued == continuedBefore) raise(SIGTSTP);
    sigaction(SIGTSTP, &stopAction, nullptr);
    errno = savedErrno;
}

// OnContinue: fg brings the game back, however it was stopped: its settings
// again, and a word to the wait in progress that the screen has moved on.
// Continued in the background (bg, or on its way to die of kill %1), it
// leaves the shell's terminal alone until fg continues it again.
void OnContinue(int) {
    const int savedErrno = errno;
    continued = continued + 1;
    if (gameHasTerminal && InForeground()) {
        tcsetattr(KEYBOARD, TCSANOW, &gameSettings);
        const char wake = 0;
        [[maybe_unused]] const ssize_t told = write(comeBack[1], &wake, 1);  // a full pipe holds the word already
    }
    errno = savedErrno;
}

// Catch: take over a signal, unless the player's shell told the game to
// ignore it (a game started under nohup stays so).
void Catch(int sig, const struct sigaction& action) {
    struct sigaction previous;
    sigaction(sig, nullptr, &previous);
    if (previous.sa_handler != SIG_IGN) sigaction(sig, &action, nullptr);
}

// InstallHandlers: the handlers stay for the rest of the run; SA_RESTART,
// so that a Ctrl-Z in the middle of the story loses none of its output.
void InstallHandlers() {
    AtDeadlySignal(GiveBackAtDeadlySignal);
    stopAction = {};
    stopAction.sa_handler = OnStop;
    stopAction.sa_flags = SA_RESTART;
    sigemptyset(&stopAction.sa_mask);
    Catch(SIGTSTP, stopAction);
    struct sigaction comeBackAction = {};
    comeBackAction.sa_handler = OnContinue;
    comeBackAction.sa_flags = SA_RESTART;
    sigemptyset(&comeBackAction.sa_mask);
    sigaction(SIGCONT, &comeBackAction, nullptr);
}

// OpenComeBackPipe: both ends never block, and no program the game might
// start inherits them.
void OpenComeBackPipe() {
    if (pipe(comeBack) != 0) return;
    for (int end : comeBack) {
        fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
        fcntl(end, F_SETFD, FD_CLOEXEC);
    }
}

// ForgetEarlierStops: a wait begins; a stop before it needs nothing shown
// again, since the story went on after it.
void ForgetEarlierStops() {
    char words[16];
    while (comeBack[0] >= 0 && read(comeBack[0], words, sizeof words) > 0) {
    }
}

// EchoChannel: the terminal itself, as its own echo did, even when the
// game's output goes elsewhere; the screen if the keyboard is read-only.
int EchoChannel() {
    const int flags = fcntl(KEYBOARD, F_GETFL);
    return flags >= 0 && (flags & O_ACCMODE) == O_RDONLY ? STDOUT_FILENO : KEYBOARD;
}

// UnderstandsEscapes: a terminal that TERM names, other than "dumb".
bool UnderstandsEscapes() {
    const char* term = std::getenv("TERM");
    return term != nullptr && *term != '\0' && std::strcmp(term, "dumb") != 0;
}

// MillisecondsNow: the monotonic clock, which no change of the date moves.
long long MillisecondsNow() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// KeyboardBytes: the terminal's keyboard byte by byte.
class KeyboardBytes : public ByteSource {
public:
    Arrival NextByte(unsigned char& byte, int milliseconds) override {
        const long long deadline = MillisecondsNow() + milliseconds;
        for (;;) {
            const long long left = milliseconds < 0 ? -1 : deadline - MillisecondsNow();
            struct pollfd watched[] = {{KEYBOARD, POLLIN, 0}, {comeBack[0], POLLIN, 0}};
            const int ready = poll(watched, 2, left < 0 ? -1 : static_cast<int>(left));
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0) return Arrival::GONE;
            if (ready == 0) return Arrival::SILENCE;
            if (watched[1].revents != 0) {
                ForgetEarlierStops();
                return Arrival::RESUMED;
            }
            const ssize_t n = read(KEYBOARD, &byte, 1);
            if (n == 1) return Arrival::BYTE;
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            return Arrival::GONE;
        }
    }
};

// TerminalScreenOf: the terminal's screen, written straight to it.
class TerminalScreenOf : public Screen {
public:
    void Echo(const std::string& text) override {
        if (!(foundSettings.c_lflag & ECHO)) return;  // the player had turned echo off
        WriteAll(echoChannel, text.data(), text.size());
        TheShownLine().Note(text.data(), text.size());
    }
    void Show(const std::string& text) override { WriteAll(echoChannel, text.data(), text.size()); }
    void ShowUntilTaken(const std::string& text, const char* erase) override {
        Show(text);
        markEraser = erase;
    }
    void Take() override {
        const char* erase = markEraser.exchange(nullptr);
        if (erase != nullptr) Show(erase);
    }
    bool Styled() const override { return styled; }
    int Columns() const override {
        struct winsize size;
        return ioctl(echoChannel, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
    }
    std::string CurrentLine() const override { return TheShownLine().Text(); }
};

// PlayersKey: one of the player's editing keys; 0 when he has none.
unsigned char PlayersKey(int control) {
    const cc_t key = foundSettings.c_cc[control];
    return key == _POSIX_VDISABLE ? 0 : key;
}

bool terminalChecked = false;  // the terminal is looked at once, and taken then if it is one

// RestoreTerminal: the player's settings again, at the end of the game.
void RestoreTerminal() {
    if (!gameHasTerminal) return;
    gameHasTerminal = 0;  // first, so that a Ctrl-Z from here on leaves the settings alone
    GiveBackTerminal();
}

// TakeTerminal: switch the keyboard to the game's settings, once per run;
// true while the game has it, false when standard input is no terminal.
bool TakeTerminal() {
    if (terminalChecked) return gameHasTerminal;
    terminalChecked = true;
    if (!isatty(KEYBOARD) || tcgetattr(KEYBOARD, &foundSettings) != 0) return false;
    gameSettings = foundSettings;
    gameSettings.c_lflag &= ~(ICANON | ECHO);
    gameSettings.c_cc[VMIN] = 1;
    gameSettings.c_cc[VTIME] = 0;
    echoChannel = EchoChannel();
    styled = UnderstandsEscapes();
    OpenComeBackPipe();
    std::atexit(RestoreTerminal);
    InstallHandlers();
    gameHasTerminal = 1;  // first, so that a signal from here on restores
    tcsetattr(KEYBOARD, TCSANOW, &gameSettings);
    tcgetattr(KEYBOARD, &gameSettings);  // as the terminal holds them, to tell them from a shell's
    return true;
}

// PosixTerminal: the player's terminal when standard input is one; plain
// standard input and output otherwise, never touched.
class PosixTerminal : public KeyByKeyTerminal {
public:
    bool ProblemsShareTheScreen() override { return isatty(STDOUT_FILENO) && isatty(STDERR_FILENO); }
    bool ProblemsReachAScreen() override { return isatty(STDERR_FILENO); }

protected:
    bool HasKeyboard() override { return isatty(KEYBOARD); }
    bool TakeKeyboard() override { return TakeTerminal(); }
    ByteSource& Bytes() override { return bytes_; }
    Screen& KeyScreen() override { return screen_; }
    EditingKeys PlayersEditingKeys() override {
        return {PlayersKey(VERASE), PlayersKey(VKILL), PlayersKey(VWERASE), PlayersKey(VEOF)};
    }
    // A stop before the wait needs nothing shown again: the story went on.
    void BeforeAWait() override { ForgetEarlierStops(); }

private:
    KeyboardBytes bytes_;
    TerminalScreenOf screen_;
};

}  // namespace

Terminal& SystemTerminal() {
    static PosixTerminal terminal;
    return terminal;
}

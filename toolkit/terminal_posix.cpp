#include "toolkit/terminal_posix.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "toolkit/file_system.h"

namespace {

const int KEYBOARD = 0;           // standard input
const int SEQUENCE_WAIT_MS = 50;  // how long the rest of an arrow key may take

// The signals that end a game by default; each puts the player's settings
// back first. Besides the keyboard's and the shell's: a screen that went
// away (SIGPIPE), a roster grown past the file size limit (SIGXFSZ) and a
// library's abort.
const int DEADLY_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ, SIGABRT};

struct termios foundSettings;  // the terminal as the player had it
struct termios gameSettings;   // keys one at a time, unechoed; re-entered after Ctrl-Z
volatile sig_atomic_t taken = 0;  // for handlers and exit: is a restore needed?
bool looked = false;              // the terminal is taken once; given back only at the end
int echoChannel = KEYBOARD;       // where the echo goes: the terminal the keys come from
struct sigaction stopAction;      // put back after each stop, which needs the default action

// OnDeadlySignal: put the terminal back, then die of the same signal so the
// shell sees how the game ended.
void OnDeadlySignal(int sig) {
    if (taken) tcsetattr(KEYBOARD, TCSANOW, &foundSettings);
    RemoveUnusedSavesAtOnce();
    signal(sig, SIG_DFL);
    raise(sig);
}

// OnStop: Ctrl-Z hands the player a normal shell; when the game is
// continued it takes up its own settings again.
void OnStop(int) {
    const int savedErrno = errno;
    tcsetattr(KEYBOARD, TCSANOW, &foundSettings);
    signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(SIGTSTP);
    sigaction(SIGTSTP, &stopAction, nullptr);
    if (taken) tcsetattr(KEYBOARD, TCSANOW, &gameSettings);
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
    struct sigaction deadly = {};
    deadly.sa_handler = OnDeadlySignal;
    sigemptyset(&deadly.sa_mask);
    for (int sig : DEADLY_SIGNALS) Catch(sig, deadly);
    stopAction = {};
    stopAction.sa_handler = OnStop;
    stopAction.sa_flags = SA_RESTART;
    sigemptyset(&stopAction.sa_mask);
    Catch(SIGTSTP, stopAction);
}

// EchoChannel: the terminal itself, as its own echo did, even when the
// game's output goes elsewhere; the screen if the keyboard is read-only.
int EchoChannel() {
    const int flags = fcntl(KEYBOARD, F_GETFL);
    return flags >= 0 && (flags & O_ACCMODE) == O_RDONLY ? STDOUT_FILENO : KEYBOARD;
}

}  // namespace

bool TakeTerminal() {
    if (looked) return taken;
    looked = true;
    if (!isatty(KEYBOARD) || tcgetattr(KEYBOARD, &foundSettings) != 0) return false;
    gameSettings = foundSettings;
    gameSettings.c_lflag &= ~(ICANON | ECHO);
    gameSettings.c_cc[VMIN] = 1;
    gameSettings.c_cc[VTIME] = 0;
    echoChannel = EchoChannel();
    std::atexit(RestoreTerminal);
    InstallHandlers();
    taken = 1;  // first, so that a signal from here on restores
    tcsetattr(KEYBOARD, TCSANOW, &gameSettings);
    return true;
}

void RestoreTerminal() {
    if (!taken) return;
    taken = 0;  // first, so that a Ctrl-Z from here on leaves the settings alone
    tcsetattr(KEYBOARD, TCSANOW, &foundSettings);
}

bool ReadKeyboardByte(unsigned char& byte) {
    for (;;) {
        const ssize_t n = read(KEYBOARD, &byte, 1);
        if (n == 1) return true;
        if (n < 0 && errno == EINTR) continue;
        return false;
    }
}

bool ReadKeyboardByteSoon(unsigned char& byte) {
    struct pollfd keyboard = {KEYBOARD, POLLIN, 0};
    int ready;
    do ready = poll(&keyboard, 1, SEQUENCE_WAIT_MS);
    while (ready < 0 && errno == EINTR);
    return ready > 0 && ReadKeyboardByte(byte);
}

bool IsTerminalKey(unsigned char byte, int control) {
    const cc_t key = foundSettings.c_cc[control];
    return key != _POSIX_VDISABLE && byte == key;
}

std::string Echoed(const std::string& typed) {
    std::string shown;
    for (const char c : typed) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\n' && c != '\t') || byte == 0x7F) {
            shown += '^';
            shown += static_cast<char>(byte ^ 0x40);
        } else {
            shown += c;
        }
    }
    return shown;
}

void ShowOnTerminal(const std::string& text) {
    if (!(foundSettings.c_lflag & ECHO)) return;  // the player had turned echo off
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(echoChannel, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

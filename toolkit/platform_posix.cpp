#include "toolkit/platform.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <iostream>

namespace {

const int KEYBOARD = 0;           // standard input
const int SEQUENCE_WAIT_MS = 50;  // how long the rest of an arrow key may take

struct termios foundSettings;     // the terminal as the player had it
struct termios keySettings;       // the settings of the key wait in progress
volatile sig_atomic_t keyWaitActive = 0;  // for handlers and exit: restore needed?

const int DEADLY_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction previousDeadly[4];
struct sigaction previousStop;
struct sigaction stopAction;

// OnDeadlySignal: put the terminal back, then die of the same signal so the
// shell sees how the game ended.
void OnDeadlySignal(int sig) {
    tcsetattr(KEYBOARD, TCSANOW, &foundSettings);
    signal(sig, SIG_DFL);
    raise(sig);
}

// OnStop: Ctrl-Z during a key wait hands the player a normal shell; when the
// game is continued the wait takes up its own settings again.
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
    if (keyWaitActive) tcsetattr(KEYBOARD, TCSANOW, &keySettings);
    errno = savedErrno;
}

// Catch: take over a signal for the key wait, unless the player's shell
// told the game to ignore it (a game started under nohup stays so).
void Catch(int sig, const struct sigaction& action, struct sigaction& previous) {
    sigaction(sig, nullptr, &previous);
    if (previous.sa_handler != SIG_IGN) sigaction(sig, &action, nullptr);
}

void InstallHandlers() {
    struct sigaction deadly = {};
    deadly.sa_handler = OnDeadlySignal;
    sigemptyset(&deadly.sa_mask);
    for (int i = 0; i < 4; ++i) Catch(DEADLY_SIGNALS[i], deadly, previousDeadly[i]);
    stopAction = {};
    stopAction.sa_handler = OnStop;
    sigemptyset(&stopAction.sa_mask);
    Catch(SIGTSTP, stopAction, previousStop);
}

void RemoveHandlers() {
    for (int i = 0; i < 4; ++i) sigaction(DEADLY_SIGNALS[i], &previousDeadly[i], nullptr);
    sigaction(SIGTSTP, &previousStop, nullptr);
}

// ReadByte: one byte from the keyboard; false when it is gone.
bool ReadByte(unsigned char& byte) {
    for (;;) {
        const ssize_t n = read(KEYBOARD, &byte, 1);
        if (n == 1) return true;
        if (n < 0 && errno == EINTR) continue;
        return false;
    }
}

// ReadByteSoon: the next byte of a key's sequence, if it follows at once.
bool ReadByteSoon(unsigned char& byte) {
    struct pollfd keyboard = {KEYBOARD, POLLIN, 0};
    int ready;
    do ready = poll(&keyboard, 1, SEQUENCE_WAIT_MS);
    while (ready < 0 && errno == EINTR);
    return ready > 0 && ReadByte(byte);
}

// TakeRestOfSequence: an arrow or function key sends ESC and a few bytes;
// they all belong to the one key press.
void TakeRestOfSequence() {
    unsigned char byte;
    if (!ReadByteSoon(byte)) return;  // a lone ESC
    if (byte == '[') {
        if (!ReadByteSoon(byte)) return;
        if (byte == '[') {  // the Linux console's F1 to F5: ESC [ [ and a letter
            ReadByteSoon(byte);
            return;
        }
        while (!(byte >= 0x40 && byte <= 0x7E) && ReadByteSoon(byte)) {
        }
    } else if (byte == 'O') {
        ReadByteSoon(byte);
    }
}

void ReadOneKey() {
    unsigned char key;
    if (ReadByte(key) && key == 27) TakeRestOfSequence();
}

}  // namespace

void PlatformWaitForKey(bool echo) {
    if (!isatty(KEYBOARD) || tcgetattr(KEYBOARD, &foundSettings) != 0) return;
    keySettings = foundSettings;
    keySettings.c_lflag &= ~(ICANON | (echo ? 0 : ECHO));
    keySettings.c_cc[VMIN] = 1;
    keySettings.c_cc[VTIME] = 0;
    InstallHandlers();
    keyWaitActive = 1;
    tcsetattr(KEYBOARD, TCSANOW, &keySettings);
    ReadOneKey();
    keyWaitActive = 0;  // first, so that a Ctrl-Z from here on leaves the settings alone
    tcsetattr(KEYBOARD, TCSANOW, &foundSettings);
    RemoveHandlers();
}

void PlatformSleep(int milliseconds) {
    if (milliseconds <= 0) return;
    struct timespec until;
    clock_gettime(CLOCK_MONOTONIC, &until);
    until.tv_sec += milliseconds / 1000;
    until.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000L;
    if (until.tv_nsec >= 1000000000L) {
        until.tv_sec += 1;
        until.tv_nsec -= 1000000000L;
    }
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

void PlatformSystemPause() {
    std::cout << "Press any key to continue . . ." << std::flush;
    PlatformWaitForKey(false);
    std::cout << std::endl;
}

void PlatformRestoreTerminal() {
    if (keyWaitActive) tcsetattr(KEYBOARD, TCSANOW, &foundSettings);
}

#include "toolkit/platform.h"

#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <iostream>
#include <string>

#include "toolkit/line_editor_posix.h"
#include "toolkit/terminal_posix.h"

namespace {

const unsigned char ESCAPE = 27;

// TakeNextSoon: the next byte of the same key press, if it follows at once.
bool TakeNextSoon(std::string& key, unsigned char& byte) {
    if (!ReadKeyboardByteSoon(byte)) return false;
    key += static_cast<char>(byte);
    return true;
}

// TakeRestOfSequence: an arrow or function key sends ESC and a few bytes;
// they all belong to the one key press.
void TakeRestOfSequence(std::string& key) {
    unsigned char byte;
    if (!TakeNextSoon(key, byte)) return;  // a lone ESC
    if (byte == '[') {
        if (!TakeNextSoon(key, byte)) return;
        if (byte == '[') {  // the Linux console's F1 to F5: ESC [ [ and a letter
            TakeNextSoon(key, byte);
            return;
        }
        while (!(byte >= 0x40 && byte <= 0x7E) && TakeNextSoon(key, byte)) {
        }
    } else if (byte == 'O') {
        TakeNextSoon(key, byte);
    }
}

// ReadOneKey: the bytes of the next key press, typed ahead or not.
std::string ReadOneKey() {
    std::string key;
    unsigned char byte;
    if (!ReadKeyboardByte(byte)) return key;
    key += static_cast<char>(byte);
    if (byte == ESCAPE) TakeRestOfSequence(key);
    return key;
}

}  // namespace

void PlatformWaitForKey(bool echo) {
    if (!TakeTerminal()) return;
    const std::string key = ReadOneKey();
    if (!echo) return;
    std::cout.flush();
    ShowOnTerminal(Echoed(key));  // shown as it is taken, even if typed during a pause
}

void PlatformSleep(int milliseconds) {
    TakeTerminal();  // keys pressed during the pause wait unseen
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

std::istream& PlatformKeyboard() {
    static TypedLines typedLines;  // under std::cin at a terminal, for the rest of the run
    static bool ready = false;     // the console may be set up more than once (tests do)
    if (!ready && isatty(STDIN_FILENO)) std::cin.rdbuf(&typedLines);
    ready = true;
    return std::cin;
}

void PlatformRestoreTerminal() { RestoreTerminal(); }

bool PlatformProblemsShareTheScreen() { return isatty(STDOUT_FILENO) && isatty(STDERR_FILENO); }

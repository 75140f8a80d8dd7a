#include "toolkit/platform.h"

#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <iostream>
#include <string>

#include "toolkit/key_wait.h"
#include "toolkit/line_editing.h"
#include "toolkit/terminal_posix.h"
#include "toolkit/typed_lines.h"

namespace {

bool hintsWanted = true;  // --no-hints keeps every key wait silent

// WaitAtTerminal: one key from the player's terminal, once the story so far
// is on the screen.
void WaitAtTerminal(const KeyWait& wait) {
    PlatformScreen().flush();
    ForgetEarlierStops();
    AwaitKey(TerminalKeys(), TerminalScreen(), wait);
}

// NextTypedLine: the next line the player types and edits at the terminal.
std::string NextTypedLine() {
    TakeTerminal();
    ForgetEarlierStops();
    return EditLine(TerminalKeys(), TerminalScreen(), TerminalEditingKeys());
}

}  // namespace

void PlatformWaitForKey(bool echo) {
    if (TakeTerminal()) WaitAtTerminal({echo, hintsWanted});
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
    std::ostream& screen = PlatformScreen();
    screen << "Press any key to continue . . ." << std::flush;
    if (TakeTerminal()) WaitAtTerminal({false, false});  // the pause says what it waits for
    screen << std::endl;
}

std::istream& PlatformKeyboard() {
    static TypedLines typedLines(NextTypedLine);  // under std::cin at a terminal, for the rest of the run
    static bool ready = false;                    // the console may be set up more than once (tests do)
    if (!ready && isatty(STDIN_FILENO)) std::cin.rdbuf(&typedLines);
    ready = true;
    return std::cin;
}

std::ostream& PlatformScreen() { return isatty(STDIN_FILENO) ? TerminalStory() : std::cout; }

void PlatformUseHints(bool on) { hintsWanted = on; }

void PlatformRestoreTerminal() { RestoreTerminal(); }

bool PlatformProblemsShareTheScreen() { return isatty(STDOUT_FILENO) && isatty(STDERR_FILENO); }

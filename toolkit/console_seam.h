#ifndef THALORIAN_TOOLKIT_CONSOLE_SEAM_H
#define THALORIAN_TOOLKIT_CONSOLE_SEAM_H

#include <cstdint>
#include <functional>

#include "toolkit/clock.h"
#include "toolkit/terminal.h"

// ConsoleSeam: where the console operations get the player's terminal, the
// clock and the dice, and how a game ends when the player's input has. A
// game runs on the platform's; a test puts in a script and a transcript.
struct ConsoleSeam {
    Terminal* terminal;
    Clock* clock;
    std::function<int32_t(int32_t n)> draw;  // never asked for n = 0
    std::function<void()> endOfInput;        // ends the game: exit status 0, or a test's own way; never returns
};

// TheConsoleSeam: the seam in use.
ConsoleSeam& TheConsoleSeam();

// RealConsoleSeam: the platform's terminal and clock, the standard dice, and
// the exit when the player's input has ended.
ConsoleSeam RealConsoleSeam();

#endif

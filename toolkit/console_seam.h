#ifndef THALORIAN_TOOLKIT_CONSOLE_SEAM_H
#define THALORIAN_TOOLKIT_CONSOLE_SEAM_H

#include <cstdint>
#include <functional>
#include <iosfwd>

// ConsoleSeam: where the console operations get the player's keyboard, the
// screen, the clock and the dice. A game runs on the real
// ones; a test puts in a script and a transcript instead.
struct ConsoleSeam {
    std::istream* input;
    std::ostream* output;
    std::function<void(bool echo)> waitForKey;
    std::function<void(int milliseconds)> delay;
    std::function<void()> systemPause;
    std::function<int32_t(int32_t n)> draw;  // never asked for n = 0
    std::function<void()> endOfInput;        // may not return normally
};

// TheConsoleSeam: the seam in use.
ConsoleSeam& TheConsoleSeam();

// RealConsoleSeam: the terminal, the clock and the standard dice.
ConsoleSeam RealConsoleSeam();

#endif

/*
 * Fills the seam with the platform's terminal and clock, dice from rand, and an exit with status
 * 0.
 */
#include "toolkit/console_seam.h"

#include <cstdlib>

ConsoleSeam RealConsoleSeam() {
    ConsoleSeam seam;
    seam.terminal = &SystemTerminal();
    seam.clock = &SystemClock();
    // n is never 0 here, since random() returns early.
    seam.draw = [](int32_t n) { return static_cast<int32_t>(std::rand() % n); };
    seam.endOfInput = [] { std::exit(0); };
    return seam;
}

ConsoleSeam& TheConsoleSeam() {
    // Built on the first call, then shared by every caller.
    static ConsoleSeam seam = RealConsoleSeam();
    return seam;
}

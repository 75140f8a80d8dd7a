/*
 * Seeds rand from the clock and throws the seam's dice, except for n = 0.
 */
#include "toolkit/dice.h"

#include <cstdlib>

#include "toolkit/console_seam.h"

void SeedRandom() { std::srand(static_cast<unsigned>(TheConsoleSeam().clock->CalendarSeconds())); }

int32_t random(int32_t n) {
    if (n == 0) return 0;
    return TheConsoleSeam().draw(n);
}

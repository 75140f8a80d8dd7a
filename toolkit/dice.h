#ifndef THALORIAN_TOOLKIT_DICE_H
#define THALORIAN_TOOLKIT_DICE_H

#include <cstdint>

// The dice behind every chance of both games: seeded once per run from the
// clock, thrown through the console seam so that a test can script them.

// SeedRandom: seed the dice from the clock, once per run.
void SeedRandom();
// random: a throw of the dice from 0 to n-1 (0 for n = 0, never a draw).
int32_t random(int32_t n);

#endif

#ifndef THALORIAN_COMBAT_BLOWS_H
#define THALORIAN_COMBAT_BLOWS_H

#include <cstdint>

#include "immortals/immortal.h"

// D20: a throw of the twenty-sided die, 1 to 20: every blow, initiative
// and getaway of a fight starts from it.
int32_t D20();
// D20With: a throw of the twenty-sided die plus a stat, in 32-bit
// arithmetic.
int32_t D20With(int32_t stat);
// WithBonus: a die throw plus a stat, in 32-bit arithmetic.
int32_t WithBonus(int32_t throwValue, int32_t stat);

// CriticalHit: a critical or groin blow lands and is told in words.
void CriticalHit(const char* text, Immortal& victim, const Immortal& striker);

// How one side of the fight tells its sword blows.
struct BlowTexts {
    const char* missed;  // ends the sentence itself, or is followed by the victim's nickname and "."
    bool missNamesVictim;
    const char* blocked;
    const char* hit;          // after a throw of 2 to 19
    const char* hitOnTwenty;  // a throw of 20 always lands
};

// SwordBlow: a stab or a slash decided by the twenty-sided die: a miss on 1,
// a block or a hit on 2 to 19, a hit or a critical hit on 20. Returns the
// throw.
int32_t SwordBlow(const BlowTexts& texts, Immortal& victim, const Immortal& striker);

#endif

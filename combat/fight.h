#ifndef THALORIAN_COMBAT_FIGHT_H
#define THALORIAN_COMBAT_FIGHT_H

#include "immortals/immortal.h"

// Fight: the player against one opponent, to flight, mercy or a head taken.
// True when the game is over: the player lost his head, or he is now the
// last immortal alive.
bool Fight(Immortal& opponent);

// IsLastAlive: exactly one immortal of the roster still lives.
bool IsLastAlive();

// ApplyQuickening: the victor takes a share of the beheaded loser's power.
void ApplyQuickening(Immortal& victor, const Immortal& loser);

#endif

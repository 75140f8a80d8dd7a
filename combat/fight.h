#ifndef THALORIAN_COMBAT_FIGHT_H
#define THALORIAN_COMBAT_FIGHT_H

#include "immortals/immortal.h"

// Fight: the player against one opponent, to flight, mercy or a head taken.
// True when the game is over: the player lost his head, or he is now the
// last immortal alive.
bool Fight(Immortal& opponent);

// StrikesFirst: the initiative draw, first for `first`, then for `second`;
// true when `first` has the first turn (a tie goes to him).
bool StrikesFirst(const Immortal& first, const Immortal& second);

// IsLastAlive: exactly one immortal of the roster still lives.
bool IsLastAlive();

// ApplyQuickening: the victor takes a share of the beheaded loser's power.
void ApplyQuickening(Immortal& victor, const Immortal& loser);

#endif

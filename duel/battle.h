#ifndef THALORIAN_DUEL_BATTLE_H
#define THALORIAN_DUEL_BATTLE_H

#include "immortals/immortal.h"

// Battle: player 1's immortal against player 2's, turn by turn, to flight,
// mercy or a head taken.
void Battle(Immortal& first, Immortal& second);

#endif

#ifndef THALORIAN_COMBAT_CHALLENGERS_H
#define THALORIAN_COMBAT_CHALLENGERS_H

#include "immortals/immortal.h"
#include "toolkit/string.h"
#include "toolkit/vector.h"

const int32_t CHALLENGER_NAMES = 76;

// MakeChallenger: the stranger who ambushes the player, made up on the spot:
// never stronger than the player in health, attack or speed, and never good.
void MakeChallenger(Immortal& stranger, const Immortal& player);

// FillChallengerNames: the names a stranger may bear.
void FillChallengerNames(Vector<String>& names);

#endif

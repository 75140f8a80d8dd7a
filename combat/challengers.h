#ifndef THALORIAN_COMBAT_CHALLENGERS_H
#define THALORIAN_COMBAT_CHALLENGERS_H

#include "immortals/immortal.h"
#include "toolkit/string.h"
#include "toolkit/vector.h"

const int32_t CHALLENGER_NAMES = 76;

// challenger: the stranger who ambushes the player; not one of the roster.
extern Immortal challenger;

// MakeChallenger: a stranger never stronger than the player in health,
// attack or speed, and never good.
void MakeChallenger(Immortal& stranger);

// FillChallengerNames: the names a stranger may bear.
void FillChallengerNames(Vector<String>& names);

#endif

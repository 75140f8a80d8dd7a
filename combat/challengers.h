#ifndef THALORIAN_COMBAT_CHALLENGERS_H
#define THALORIAN_COMBAT_CHALLENGERS_H

#include "immortals/immortal.h"

// MakeChallenger: the stranger who ambushes the player, made up on the spot:
// never stronger than the player in health, attack or speed, and never good;
// he bears one of 76 names that no immortal of Paris bears.
void MakeChallenger(Immortal& stranger, const Immortal& player);

#endif

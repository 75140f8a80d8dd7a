#ifndef THALORIAN_COMBAT_OPPONENT_ATTACK_H
#define THALORIAN_COMBAT_OPPONENT_ATTACK_H

#include "immortals/immortal.h"

// OpponentAttack: the computer's immortal stabs at the player.
void OpponentAttack(const Immortal& opponent, Immortal& player);

#endif

#ifndef THALORIAN_COMBAT_PLAYER_ATTACK_H
#define THALORIAN_COMBAT_PLAYER_ATTACK_H

#include "immortals/immortal.h"

// PlayerAttack: the adventure player's turn against his opponent. True when
// the fight ends here without a beheading: he got away or spared him.
bool PlayerAttack(Immortal& defender);

// PlayerAttack: a duel player's turn, the attacker taken from the second
// argument; the same menu, dice and result.
bool PlayerAttack(Immortal& defender, const Immortal& attacker);

#endif

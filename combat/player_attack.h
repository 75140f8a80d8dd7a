#ifndef THALORIAN_COMBAT_PLAYER_ATTACK_H
#define THALORIAN_COMBAT_PLAYER_ATTACK_H

#include "combat/edition.h"
#include "immortals/immortal.h"

// PlayerAttack: a human player's turn against the defender, in either
// edition: the same menu, dice and result, only the opening words differ.
// True when the fight ends here without a beheading: the attacker got away
// or spared him.
bool PlayerAttack(Immortal& defender, const Immortal& attacker, Edition edition);

#endif

#ifndef THALORIAN_COMBAT_TURNS_H
#define THALORIAN_COMBAT_TURNS_H

#include <cstdint>

#include "immortals/immortal.h"

// The attack turns of a fight: the human player's menu of stab, slash,
// targeted attack and flight, and the computer's stab. Both take the
// defender first, then the attacker; each blow is told in words, never in
// numbers.

// Edition: which game is telling the fight: the adventure speaks to its one
// player, the duel to both.
enum class Edition { ADVENTURE, DUEL };

// D20With: a throw of the twenty-sided die, 1 to 20, plus a stat, in 32-bit
// arithmetic: every blow, initiative and getaway of a fight starts from it.
int32_t D20With(int32_t stat);

// PlayerAttack: a human player's turn against the defender, in either
// edition: the same menu, dice and result, only the opening words differ.
// True when the fight ends here without a beheading: the attacker got away
// or spared him.
bool PlayerAttack(Immortal& defender, const Immortal& attacker, Edition edition);

// OpponentAttack: the computer's immortal stabs at the player.
void OpponentAttack(Immortal& player, const Immortal& opponent);

#endif

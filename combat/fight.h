#ifndef THALORIAN_COMBAT_FIGHT_H
#define THALORIAN_COMBAT_FIGHT_H

#include "immortals/immortal.h"
#include "toolkit/vector.h"

// Fight: the adventure's player against one opponent, to flight, mercy or a
// head taken; `roster` is the table whose last survivor wins the prize. True
// when the game is over: the player lost his head, or he is now the last
// immortal of the roster alive.
bool Fight(Immortal& player, Immortal& opponent, const Vector<Immortal>& roster);

#endif

#ifndef THALORIAN_COMBAT_FIGHT_H
#define THALORIAN_COMBAT_FIGHT_H

#include <functional>

#include "immortals/immortal.h"
#include "toolkit/vector.h"

// The sword fight: the one loop of turns that both editions run, and the
// adventure's fight of its player against one opponent.

// TurnEnd: what one turn did to the fight. PARTED: it ends there without a
// head taken (the attacker got away, or spared the beaten defender).
// FOUGHT: anything else (a blow, a miss, a block, a failed escape, a head
// taken), after which the fighters' health tells whether it goes on.
enum class TurnEnd { FOUGHT, PARTED };

// One side of a sword fight: the immortal, and how he takes his turn
// against the other (his blow, its words and the health report after it).
struct FightSide {
    Immortal& fighter;
    std::function<TurnEnd()> takeTurn;
};

// How a fight ended: the two parted (both are healed), or one lost his head.
enum class FightEnd { PARTED, FIRST_WON, SECOND_WON };

// FightItOut: the initiative draw (each throws the twenty-sided die and
// adds his speed, `first` before `second`; a tie goes to `first`), then
// turns in alternation, each followed by a key wait, while both stand and
// no turn has parted them. Each edition says what follows a beheading.
FightEnd FightItOut(FightSide first, FightSide second);

// Fight: the adventure's player against one opponent, to flight, mercy or a
// head taken; `roster` is the table whose last survivor wins the prize. True
// when the game is over: the player lost his head, or he is now the last
// immortal of the roster alive.
bool Fight(Immortal& player, Immortal& opponent, const Vector<Immortal>& roster);

#endif

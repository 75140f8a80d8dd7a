#ifndef THALORIAN_COMBAT_FIGHT_LOOP_H
#define THALORIAN_COMBAT_FIGHT_LOOP_H

#include <functional>

#include "immortals/immortal.h"

// One side of a sword fight: the immortal, and how he takes his turn
// against the other (his blow, its words and the health report after it).
// A turn returns true when the fight ends there without a head taken: the
// attacker got away, or spared the beaten defender.
struct FightSide {
    Immortal& fighter;
    std::function<bool()> takeTurn;
};

// How a fight ended: the two parted (both are healed), or one lost his head.
enum class FightEnd { PARTED, FIRST_WON, SECOND_WON };

// FightItOut: the initiative draw (each throws the twenty-sided die and
// adds his speed, `first` before `second`; a tie goes to `first`), then
// turns in alternation, each followed by a key wait, while both stand and
// no turn has ended the fight. Both editions fight this one loop; each says
// what follows a beheading.
FightEnd FightItOut(FightSide first, FightSide second);

#endif

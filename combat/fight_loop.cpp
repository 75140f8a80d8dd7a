#include "combat/fight_loop.h"

#include "combat/blows.h"
#include "toolkit/console.h"

namespace {

// StrikesFirst: the initiative draw, first for `first`, then for `second`;
// true when `first` has the first turn (a tie goes to him).
bool StrikesFirst(const Immortal& first, const Immortal& second) {
    const int32_t mine = D20With(first.speed);
    const int32_t his = D20With(second.speed);
    return mine >= his;
}

}  // namespace

FightEnd FightItOut(FightSide first, FightSide second) {
    Immortal& one = first.fighter;
    Immortal& other = second.fighter;
    bool firstsTurn = StrikesFirst(one, other);
    bool parted = false;
    while (one.health > 0 && other.health > 0 && !parted) {
        parted = firstsTurn ? first.takeTurn() : second.takeTurn();
        WaitForKey();
        firstsTurn = !firstsTurn;
    }
    if (parted) {
        // Whoever fled or spared, both walk away whole.
        one.health = one.maxHealth;
        other.health = other.maxHealth;
        return FightEnd::PARTED;
    }
    return other.health <= 0 ? FightEnd::FIRST_WON : FightEnd::SECOND_WON;
}

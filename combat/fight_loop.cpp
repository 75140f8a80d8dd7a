#include "combat/fight_loop.h"

#include "combat/blows.h"
#include "toolkit/console.h"

bool StrikesFirst(const Immortal& first, const Immortal& second) {
    const int32_t mine = WithBonus(WithBonus(random(20), first.speed), 1);
    const int32_t his = WithBonus(WithBonus(random(20), second.speed), 1);
    return mine >= his;
}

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

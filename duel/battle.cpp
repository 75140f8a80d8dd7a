#include "duel/battle.h"

#include <ostream>

#include "combat/beheading.h"
#include "combat/fight_loop.h"
#include "combat/narration.h"
#include "combat/player_attack.h"
#include "toolkit/console.h"

namespace {

// PlayersSide: a player at the keyboard, told by his number.
FightSide PlayersSide(int number, Immortal& attacker, Immortal& defender) {
    return {attacker, [number, &attacker, &defender] {
                Out() << "It's player " << number << "'s turn. (" << attacker.name << ")" << std::endl;
                const bool ended = PlayerAttack(defender, attacker, Edition::DUEL);
                HealthReport(defender);
                return ended;
            }};
}

// A duel's victor is always the last one standing: nobody else is there.
bool AlwaysLastOne() { return true; }

}  // namespace

void Battle(Immortal& first, Immortal& second) {
    switch (FightItOut(PlayersSide(1, first, second), PlayersSide(2, second, first))) {
        case FightEnd::PARTED: break;
        case FightEnd::FIRST_WON: TakeHead(first, second, AlwaysLastOne); break;
        case FightEnd::SECOND_WON: TakeHead(second, first, AlwaysLastOne); break;
    }
}

#include "duel/battle.h"

#include <ostream>

#include "combat/fight.h"
#include "combat/narration.h"
#include "combat/quickening.h"
#include "combat/turns.h"
#include "toolkit/console.h"

namespace {

// PlayersSide: a player at the keyboard, told by his number.
FightSide PlayersSide(int number, Immortal& defender, Immortal& attacker) {
    return {attacker, [number, &defender, &attacker] {
                Out() << "It's player " << number << "'s turn. (" << attacker.name << ")" << std::endl;
                const bool parted = PlayerAttack(defender, attacker, Edition::DUEL);
                HealthReport(defender);
                return parted ? TurnEnd::PARTED : TurnEnd::FOUGHT;
            }};
}

// TakeHead: the loser's share of power goes to the victor, and the
// quickening strikes him; a duel's victor is always the last one standing,
// for nobody else is there.
void TakeHead(Immortal& victor, Immortal& loser) {
    ApplyQuickening(victor, loser);
    QuickeningScreen(loser.kills, true);
}

}  // namespace

void Battle(Immortal& first, Immortal& second) {
    switch (FightItOut(PlayersSide(1, second, first), PlayersSide(2, first, second))) {
        case FightEnd::PARTED: break;
        case FightEnd::FIRST_WON: TakeHead(first, second); break;
        case FightEnd::SECOND_WON: TakeHead(second, first); break;
    }
}

#include "duel/battle.h"

#include <ostream>

#include "combat/fight_loop.h"
#include "combat/narration.h"
#include "combat/player_attack.h"
#include "combat/quickening_gains.h"
#include "combat/quickening_screen.h"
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

}  // namespace

void Battle(Immortal& first, Immortal& second) {
    switch (FightItOut(PlayersSide(1, first, second), PlayersSide(2, second, first))) {
        case FightEnd::PARTED:
            break;
        case FightEnd::FIRST_WON:
            second.alive = false;
            QuickeningScreen(second.kills, true);
            ApplyQuickening(first, second);
            break;
        case FightEnd::SECOND_WON:
            QuickeningScreen(first.kills, true);
            ApplyQuickening(second, first);
            first.alive = false;
            break;
    }
}

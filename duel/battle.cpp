#include <ostream>

#include "combat/fight.h"
#include "combat/narration.h"
#include "combat/pictures.h"
#include "combat/player_attack.h"
#include "duel/duel.h"
#include "immortals/tables.h"
#include "toolkit/console.h"

namespace {

// Turn: one player attacks the other; true when the fight ends without a
// head taken.
bool Turn(int number, Immortal& attacker, Immortal& defender) {
    Out() << "It's player " << number << "'s turn. (" << attacker.name << ")" << std::endl;
    const bool ended = PlayerAttack(defender, attacker);
    HealthReport(defender, Edition::DUEL);
    WaitForKey();
    return ended;
}

}  // namespace

void Battle() {
    Immortal& p1 = Player1Roster[player1];
    Immortal& p2 = Player2Roster[player2];
    bool player1sTurn = StrikesFirst(p1, p2);
    bool ended = false;
    while (p1.health > 0 && p2.health > 0 && !ended) {
        ended = player1sTurn ? Turn(1, p1, p2) : Turn(2, p2, p1);
        player1sTurn = !player1sTurn;
    }
    if (ended) {
        p1.health = p1.maxHealth;
        p2.health = p2.maxHealth;
    } else if (p2.health <= 0) {
        p2.alive = false;
        QuickeningScreen(p2.kills, Edition::DUEL);
        ApplyQuickening(p1, p2);
    } else {
        QuickeningScreen(p1.kills, Edition::DUEL);
        ApplyQuickening(p2, p1);
        p1.alive = false;
    }
}

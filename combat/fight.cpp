#include "combat/fight.h"

#include <ostream>

#include "combat/blows.h"
#include "combat/narration.h"
#include "combat/opponent_attack.h"
#include "combat/pictures.h"
#include "combat/player_attack.h"
#include "immortals/tables.h"
#include "toolkit/console.h"

bool IsLastAlive() {
    const int32_t inUse = LiveListLength(Roster);
    int32_t dead = 0;
    for (int32_t i = 0; i < inUse; ++i) {
        if (!Roster[i].alive) ++dead;
    }
    return dead + 1 == inUse;
}

bool StrikesFirst(const Immortal& first, const Immortal& second) {
    const int32_t mine = WithBonus(WithBonus(random(20), first.speed), 1);
    const int32_t his = WithBonus(WithBonus(random(20), second.speed), 1);
    return mine >= his;
}

namespace {

// PlayerLosesHisHead: the opponent takes the player's head and the game ends.
void PlayerLosesHisHead(Immortal& player, Immortal& opponent) {
    ApplyQuickening(opponent, player);
    Out() << "You fall to the ground" << std::endl;
    for (int i = 0; i < 3; ++i) {
        Delay(500);
        Out() << "." << std::endl;
    }
    Delay(500);
    ClearScreen();
    Delay(3000);
    Out() << "------------------------SLICE!!!-------------------------" << std::endl;
    Delay(1500);
    Out() << std::endl << std::endl << opponent.name << " has taken your head." << std::endl;
    Out() << std::endl << std::endl;
    Delay(1500);
    Out() << "There can be only one." << std::endl << std::endl << std::endl;
    Delay(1500);
    player.alive = false;
}

// PlayerTakesHisHead: the quickening, and the prize if nobody else is left.
bool PlayerTakesHisHead(Immortal& player, Immortal& opponent) {
    opponent.alive = false;
    QuickeningScreen(opponent.kills);
    ApplyQuickening(player, opponent);
    if (!IsLastAlive()) return false;
    FinalVictory();
    return true;
}

}  // namespace

bool Fight(Immortal& opponent) {
    Immortal& player = Roster[currentPlayer];
    bool playersTurn = StrikesFirst(player, opponent);
    bool ended = false;
    while (opponent.health > 0 && player.health > 0 && !ended) {
        if (playersTurn) {
            ended = PlayerAttack(opponent);
            HealthReport(opponent);
        } else {
            OpponentAttack(opponent);
            HealthReport(player);
        }
        WaitForKey();
        playersTurn = !playersTurn;
    }
    if (ended) {
        player.health = player.maxHealth;
        opponent.health = opponent.maxHealth;
        return false;
    }
    if (opponent.health <= 0) return PlayerTakesHisHead(player, opponent);
    PlayerLosesHisHead(player, opponent);
    return true;
}

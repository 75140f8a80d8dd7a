#include "combat/fight.h"

#include <ostream>

#include "combat/beheading.h"
#include "combat/fight_loop.h"
#include "combat/final_victory.h"
#include "combat/narration.h"
#include "combat/opponent_attack.h"
#include "combat/player_attack.h"
#include "combat/quickening_gains.h"
#include "immortals/tables.h"
#include "toolkit/console.h"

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
}

// PlayerTakesHisHead: the quickening, and the prize if nobody else is left.
bool PlayerTakesHisHead(Immortal& player, Immortal& opponent, const Vector<Immortal>& roster) {
    TakeHead(player, opponent, [&roster] { return IsLastAlive(roster); });
    if (!IsLastAlive(roster)) return false;
    FinalVictory();
    return true;
}

}  // namespace

bool Fight(Immortal& player, Immortal& opponent, const Vector<Immortal>& roster) {
    const FightSide you = {player, [&] {
                               const bool ended = PlayerAttack(opponent, player, Edition::ADVENTURE);
                               HealthReport(opponent, player);
                               return ended;
                           }};
    const FightSide him = {opponent, [&] {
                               OpponentAttack(opponent, player);
                               HealthReportAboutYou(player);
                               return false;
                           }};
    switch (FightItOut(you, him)) {
        case FightEnd::PARTED: return false;
        case FightEnd::FIRST_WON: return PlayerTakesHisHead(player, opponent, roster);
        case FightEnd::SECOND_WON: break;
    }
    PlayerLosesHisHead(player, opponent);
    return true;
}

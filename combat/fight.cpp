/*
 * Runs sword fights. FightItOut is the turn loop, driven by two FightSide callbacks. Fight plugs
 * the adventure's player and one opponent into that loop and then settles the outcome. Each
 * takeTurn plays a whole turn and reports whether the fighters parted. A parted fight heals both
 * fighters; a won fight leads to the quickening, and a lost one to the player's death scene.
 */
#include "combat/fight.h"

#include <ostream>

#include "combat/final_victory.h"
#include "combat/narration.h"
#include "combat/quickening.h"
#include "combat/turns.h"
#include "immortals/tables.h"
#include "toolkit/console.h"

namespace {

// StrikesFirst: the initiative draw, first for `first`, then for `second`;
// true when `first` has the first turn (a tie goes to him).
bool StrikesFirst(const Immortal& first, const Immortal& second) {
    const int32_t mine = D20With(first.speed);
    const int32_t his = D20With(second.speed);
    // Speed is added to a throw of 1 to 20. With speeds 5 and 7 and throws 12 and 10, the result
    // is 17 against 17, and `first` strikes first.
    return mine >= his;
}

}  // namespace

FightEnd FightItOut(FightSide first, FightSide second) {
    Immortal& one = first.fighter;
    Immortal& other = second.fighter;
    bool firstsTurn = StrikesFirst(one, other);
    bool parted = false;
    while (one.health > 0 && other.health > 0 && !parted) {
        parted = (firstsTurn ? first.takeTurn() : second.takeTurn()) == TurnEnd::PARTED;
        // The key wait follows every turn, the last one included.
        WaitForKey();
        firstsTurn = !firstsTurn;
    }
    if (parted) {
        // Whoever fled or spared, both walk away whole.
        one.health = one.maxHealth;
        other.health = other.maxHealth;
        return FightEnd::PARTED;
    }
    // The loop only stops on a fighter at 0 health or below. `other` is checked first, so he is
    // counted as the loser.
    return other.health <= 0 ? FightEnd::FIRST_WON : FightEnd::SECOND_WON;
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
}

// PlayerTakesHisHead: the quickening, and the prize if nobody else is left.
bool PlayerTakesHisHead(Immortal& player, Immortal& opponent, const Vector<Immortal>& roster) {
    ApplyQuickening(player, opponent);
    const bool lastOneStanding = IsLastAlive(roster);
    QuickeningScreen(opponent.kills, lastOneStanding);
    // Without a last survivor the game goes on, and FinalVictory plays only for the last one.
    if (!lastOneStanding) return false;
    FinalVictory();
    return true;
}

}  // namespace

bool Fight(Immortal& player, Immortal& opponent, const Vector<Immortal>& roster) {
    const FightSide you = {player, [&] {
                               // PlayerAttack returns true when the player got away or spared the
                               // beaten opponent.
                               const bool parted = PlayerAttack(opponent, player, Edition::ADVENTURE);
                               HealthReport(opponent, player);
                               return parted ? TurnEnd::PARTED : TurnEnd::FOUGHT;
                           }};
    const FightSide him = {opponent, [&] {
                               OpponentAttack(player, opponent);
                               HealthReportAboutYou(player);
                               return TurnEnd::FOUGHT;
                           }};
    // The player is the first side, so FIRST_WON means the opponent lost his head.
    switch (FightItOut(you, him)) {
        case FightEnd::PARTED: return false;
        case FightEnd::FIRST_WON: return PlayerTakesHisHead(player, opponent, roster);
        case FightEnd::SECOND_WON: break;
    }
    // SECOND_WON breaks out to here: the opponent takes the player's head and the game ends.
    PlayerLosesHisHead(player, opponent);
    return true;
}

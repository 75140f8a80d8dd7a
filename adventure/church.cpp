/*
 * Runs the church's training at the priest's card table. Church turns the player away if he
 * declines, if his attack is above 5, or if the last series ran to twenty hands. Otherwise
 * TrainingSeries clears the shared tallies and plays hands until the player stops or the cap is
 * reached, and Train turns the hands he won into stats. Church returns false on every path.
 */
#include "adventure/church.h"

#include <ostream>

#include "adventure/blackjack.h"
#include "adventure/tallies.h"
#include "toolkit/console.h"
#include "toolkit/numbers.h"

namespace {

const int32_t SERIES_LENGTH = 20;   // hands in a full training series
const int32_t TRAINABLE_ATTACK = 5;  // stronger swordsmen learn nothing here

void Leave(const char* line) {
    Out() << line << std::endl << std::endl;
    WaitForKey();
}

// TrainingSeries: up to twenty hands against the priest; returns the hands won.
int TrainingSeries() {
    StartSeries();
    Out() << std::endl << "You enter the back room where training takes place.  You see a priest " << std::endl
          << "ready to play blackjack. You walk over and he deals the cards." << std::endl << std::endl;
    WaitForKeyEcho();
    bool again = true;
    while (again) {
        PlayHand();
        Out() << "Again?(Y/N) ";
        // AnswersYes is asked first, so the player is still asked "Again?" after the twentieth
        // hand; the cap then ends the loop whatever he answers.
        again = AnswersYes() && HandsPlayed() < SERIES_LENGTH;
        Out() << std::endl;
    }
    if (HandsPlayed() >= SERIES_LENGTH) {
        Out() << "You have trained all that you can for now.  Perhaps you should come " << std::endl
              << "back later." << std::endl;
    }
    // Only hands the player won count toward training; hands won by the priest, ties and double
    // busts earn nothing.
    return SeriesTallies().playerWins;
}

// Train: every third hand won sharpens the body; every hand won strengthens
// health and spirit; the player leaves fully healed.
void Train(Immortal& player, int32_t won) {
    // Integer division: 7 wins give +2 to attack, defense and speed, +14 to max health and +35 to
    // alignment. Fewer than 3 wins leave attack, defense and speed unchanged.
    player.attack = WrapAdd(player.attack, won / 3);
    player.defense = WrapAdd(player.defense, won / 3);
    player.maxHealth = WrapAdd(player.maxHealth, 2 * int64_t{won});
    // Health is filled only after max health has grown, so the player leaves at the new maximum.
    player.health = player.maxHealth;
    player.speed = WrapAdd(player.speed, won / 3);
    player.alignment = WrapAdd(player.alignment, 5 * int64_t{won});
}

}  // namespace

bool Church(Immortal& player) {
    Out() << "You enter the church.  This is holy ground, you can not be hurt here." << std::endl << std::endl;
    Out() << "Do you wish to get training?(Y/N)" << std::endl;
    if (!AnswersYes()) {
        Leave("You decide to leave the church.");
        return false;
    }
    // An attack of exactly 5 may still train; 6 or more is refused.
    if (player.attack > TRAINABLE_ATTACK) {
        Leave("You are to strong to learn anything from training.");
        return false;
    }
    // HandsPlayed reads the tallies of the last series, and only StartSeries clears them. Only a
    // series that reached twenty hands bars the player; one stopped at, say, 5 hands lets him
    // start a fresh series of twenty.
    if (HandsPlayed() >= SERIES_LENGTH) {
        Leave("Try coming back later.");
        return false;
    }
    Out() << "Becoming a skilled immortal comes from power of the mind " << std::endl
          << "not power of the body.  To train you must exercise your " << std::endl
          << "mind." << std::endl << std::endl;
    WaitForKey();
    Out() << "The game of black jack is perfect to accomplish this..." << std::endl;
    WaitForKey();
    Train(player, TrainingSeries());
    Leave("You decide to leave the church.");
    return false;
}

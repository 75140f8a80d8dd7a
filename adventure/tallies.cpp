#include "adventure/tallies.h"

#include <ostream>

#include "toolkit/console.h"

namespace {

// The card table's count, kept here and nowhere else.
Tallies tallies;

}  // namespace

const Tallies& SeriesTallies() { return tallies; }

int32_t HandsPlayed() { return tallies.playerWins + tallies.dealerWins + tallies.draws; }

void StartSeries() { tallies = Tallies(); }

void SettleHand(int32_t d, int32_t p) {
    if (d > 21 && p > 21) {
        Out() << "You are both bust!" << std::endl;
        ++tallies.draws;
    } else if (d > 21) {
        Out() << "Dealer busts, you win!" << std::endl;
        ++tallies.playerWins;
    } else if (p > 21) {
        Out() << "You bust, dealer wins!" << std::endl;
        ++tallies.dealerWins;
    } else if (d > p) {
        Out() << "Dealer wins!" << std::endl;
        ++tallies.dealerWins;
    } else if (p > d) {
        Out() << "You Win!" << std::endl;
        ++tallies.playerWins;
    } else {
        Out() << "Tie, house wins." << std::endl;
        ++tallies.dealerWins;
    }
}

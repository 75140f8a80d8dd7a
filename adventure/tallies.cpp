/*
 * Keeps the single count of the training series in file-scope state. Church reads it through
 * HandsPlayed and SeriesTallies, blackjack adds to it through SettleHand, and StartSeries zeroes
 * it.
 */
#include "adventure/tallies.h"

#include <ostream>

#include "toolkit/console.h"

namespace {

// The card table's count, kept here and nowhere else.
Tallies tallies;

}  // namespace

const Tallies& SeriesTallies() { return tallies; }

// Every hand lands in exactly one of the three counts, so their sum is the number of hands played.
int32_t HandsPlayed() { return tallies.playerWins + tallies.dealerWins + tallies.draws; }

void StartSeries() { tallies = Tallies(); }

void SettleHand(int32_t dealerTotal, int32_t playerTotal) {
    // The double bust is tested first, so neither single-bust branch can claim it. Dealer 23
    // against player 22 is a draw; dealer 23 against player 18 is a win for the player.
    if (dealerTotal > 21 && playerTotal > 21) {
        Out() << "You are both bust!" << std::endl;
        ++tallies.draws;
    } else if (dealerTotal > 21) {
        Out() << "Dealer busts, you win!" << std::endl;
        ++tallies.playerWins;
    } else if (playerTotal > 21) {
        Out() << "You bust, dealer wins!" << std::endl;
        ++tallies.dealerWins;
    } else if (dealerTotal > playerTotal) {
        Out() << "Dealer wins!" << std::endl;
        ++tallies.dealerWins;
    } else if (playerTotal > dealerTotal) {
        Out() << "You Win!" << std::endl;
        ++tallies.playerWins;
    } else {
        // Ties go to the dealer, so draws only ever counts double busts.
        Out() << "Tie, house wins." << std::endl;
        ++tallies.dealerWins;
    }
}

/*
 * Plays one hand of blackjack. Each side is dealt two cards, and the dealer shows only its first.
 * The player hits or stands, with the priest questioning risky choices. The dealer then draws
 * until its total passes 16. ShowHandResult reveals both hands, has SettleHand count the hand in
 * the shared tallies, and prints the running counts of the series.
 */
#include "adventure/blackjack.h"

#include <ostream>

#include "adventure/cards.h"
#include "adventure/priest_advice.h"
#include "adventure/tallies.h"
#include "toolkit/console.h"

namespace {

// PlayersTurn: hit or stand, with the priest's word on bold choices; a hand
// of twenty cards stands.
void PlayersTurn(Hand& hand) {
    int32_t total = HandTotal(hand);
    bool stood = false;
    // The turn ends on a stand, on a total over 21, or when all twenty slots hold a card. The
    // total is worked out again after every answer, so a hit that reaches 23 ends the turn before
    // another prompt.
    while (!stood && total <= 21 && CardsIn(hand) < HAND_SLOTS) {
        Out() << "Hit?(Y/N): ";
        char answer = ReadLetter();
        // PriestAdvice may rewrite the answer, so IsYes must read it only after that call.
        PriestAdvice(total, answer);
        if (IsYes(answer)) {
            HitHand(hand);
            Out() << "You have: " << std::endl;
            PrintHand(hand);
            Out() << std::endl;
        } else {
            stood = true;
        }
        total = HandTotal(hand);
    }
}

void ShowHandResult(const Hand& dealer, const Hand& player, int32_t dealerTotal, int32_t playerTotal) {
    Out() << std::endl << "Dealer has: " << std::endl;
    PrintHand(dealer);
    Out() << "Total: " << dealerTotal << std::endl << std::endl;
    Out() << "You have: " << std::endl;
    PrintHand(player);
    Out() << "Total: " << playerTotal << std::endl << std::endl;
    WaitForKeyEcho();
    // SettleHand adds this hand before the tallies are read, so the counts printed below already
    // include it.
    SettleHand(dealerTotal, playerTotal);
    const Tallies& tallies = SeriesTallies();
    Out() << std::endl << "Your Victories: " << tallies.playerWins << std::endl;
    Out() << "Dealer Victories: " << tallies.dealerWins << std::endl;
    Out() << "Draws: " << tallies.draws << std::endl;
}

}  // namespace

void PlayHand() {
    Hand player(HAND_SLOTS, 0);
    Hand dealer(HAND_SLOTS, 0);
    DealHand(player);
    DealHand(dealer);
    Out() << "Dealer card showing: " << std::endl;
    PrintCard(dealer[0]);
    Out() << std::endl << std::endl;
    Out() << "You have: " << std::endl;
    PrintCard(player[0]);
    Out() << " ";
    PrintCard(player[1]);
    Out() << std::endl << std::endl << std::endl;
    PlayersTurn(player);
    int32_t dealerTotal = HandTotal(dealer);
    // The dealer stands on 17 or more. The loop never looks at the player's total, so the dealer
    // draws even after the player has busted; if both go over 21, SettleHand counts a draw.
    while (dealerTotal <= 16) {
        HitHand(dealer);
        dealerTotal = HandTotal(dealer);
    }
    ShowHandResult(dealer, player, dealerTotal, HandTotal(player));
}

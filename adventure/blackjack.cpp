#include "adventure/blackjack.h"

#include <ostream>

#include "toolkit/console.h"

int32_t playerWins = 0;
int32_t dealerWins = 0;
int32_t draws = 0;

namespace {

const int32_t ACE = 1, JACK = 11, QUEEN = 12, KING = 13;

bool IsYes(char answer) { return answer == 'Y' || answer == 'y'; }

int32_t CardsIn(const Hand& hand) {
    int32_t count = 0;
    while (count < HAND_SLOTS && hand[count] != 0) ++count;
    return count;
}

int32_t Count(const Hand& hand, int32_t aceValue) {
    int32_t total = 0;
    for (int32_t i = 0; i < HAND_SLOTS; ++i) {
        const int32_t card = hand[i];
        total += card == ACE ? aceValue : (card > 10 ? 10 : card);
    }
    return total;
}

void PlayersTurn(Hand& hand) {
    int32_t total = HandTotal(hand);
    bool stood = false;
    while (!stood && total <= 21 && CardsIn(hand) < HAND_SLOTS) {
        Out() << "Hit?(Y/N): ";
        char answer = ReadLetter();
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

}  // namespace

int32_t DrawCard() { return random(13) + 1; }

void DealHand(Hand& hand) {
    hand[0] = DrawCard();
    hand[1] = DrawCard();
}

void HitHand(Hand& hand) { hand[CardsIn(hand)] = DrawCard(); }

int32_t HandTotal(const Hand& hand) {
    const int32_t acesHigh = Count(hand, 11);
    return acesHigh <= 21 ? acesHigh : Count(hand, 1);
}

void PrintCard(int32_t card) {
    if (card == ACE) Out() << "A";
    else if (card == JACK) Out() << "J";
    else if (card == QUEEN) Out() << "Q";
    else if (card == KING) Out() << "K";
    else Out() << card;
}

void PrintHand(const Hand& hand) {
    const int32_t cards = CardsIn(hand);
    for (int32_t i = 0; i < cards; ++i) {
        PrintCard(hand[i]);
        Out() << " ";
    }
    Out() << std::endl;
}

void PriestAdvice(int32_t total, char& answer) {
    const bool hit = IsYes(answer);
    if (!(hit && total >= 20) && !(!hit && total <= 11)) return;
    Out() << "\"But sir, you have " << total << ".\" (In british accent)" << std::endl;
    Out() << "Are you sure? (Y/N): ";
    const char sure = ReadLetter();
    if (IsYes(sure)) {
        Out() << "You say, \"I like to live dangerously.\"" << std::endl;
        WaitForKeyEcho();
        if (!hit) answer = 'N';
    } else {
        Out() << "You say, \"Sorry, my mistake.\"" << std::endl;
        WaitForKeyEcho();
        answer = hit ? sure : 'Y';
    }
}

void SettleHand(int32_t d, int32_t p) {
    if (d > 21 && p > 21) {
        Out() << "You are both bust!" << std::endl;
        ++draws;
    } else if (d > 21) {
        Out() << "Dealer busts, you win!" << std::endl;
        ++playerWins;
    } else if (p > 21) {
        Out() << "You bust, dealer wins!" << std::endl;
        ++dealerWins;
    } else if (d > p) {
        Out() << "Dealer wins!" << std::endl;
        ++dealerWins;
    } else if (p > d) {
        Out() << "You Win!" << std::endl;
        ++playerWins;
    } else {
        Out() << "Tie, house wins." << std::endl;
        ++dealerWins;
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
    SettleHand(dealerTotal, playerTotal);
    Out() << std::endl << "Your Victories: " << playerWins << std::endl;
    Out() << "Dealer Victories: " << dealerWins << std::endl;
    Out() << "Draws: " << draws << std::endl;
}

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
    while (dealerTotal <= 16) {
        HitHand(dealer);
        dealerTotal = HandTotal(dealer);
    }
    ShowHandResult(dealer, player, dealerTotal, HandTotal(player));
}

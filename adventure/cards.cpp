/*
 * Holds the card arithmetic for the priest's table. A hand is a fixed row of twenty slots filled
 * from slot 0, with 0 marking an empty slot. DrawCard adds one to random(13) for every card.
 * Totals are summed over all slots, so empty slots simply add nothing.
 */
#include "adventure/cards.h"

#include <ostream>

#include "toolkit/console.h"
#include "toolkit/dice.h"

namespace {

const int32_t ACE = 1, JACK = 11, QUEEN = 12, KING = 13;

// Count adds up all twenty slots. Face cards count 10, every ace counts aceValue, and an empty
// slot adds 0, since 0 is neither the ace nor above 10. For example, A and K with aceValue 11 give
// 21.
int32_t Count(const Hand& hand, int32_t aceValue) {
    int32_t total = 0;
    for (int32_t i = 0; i < HAND_SLOTS; ++i) {
        const int32_t card = hand[i];
        total += card == ACE ? aceValue : (card > 10 ? 10 : card);
    }
    return total;
}

// DrawCard: a card off the top of a deck that never runs out.
int32_t DrawCard() { return random(13) + 1; }

}  // namespace

void DealHand(Hand& hand) {
    hand[0] = DrawCard();
    hand[1] = DrawCard();
}

// Needs a free slot: with twenty cards already held, CardsIn returns 20 and the write lands past
// the last slot. PlayersTurn checks this before each hit.
void HitHand(Hand& hand) { hand[CardsIn(hand)] = DrawCard(); }

int32_t CardsIn(const Hand& hand) {
    int32_t count = 0;
    while (count < HAND_SLOTS && hand[count] != 0) ++count;
    return count;
}

int32_t HandTotal(const Hand& hand) {
    const int32_t acesHigh = Count(hand, 11);
    // All aces drop to 1 together. A, A, 9 counts 31 with aces high, so it totals 11 rather than
    // 21.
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

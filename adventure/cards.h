#ifndef THALORIAN_ADVENTURE_CARDS_H
#define THALORIAN_ADVENTURE_CARDS_H

#include <cstdint>

#include "toolkit/vector.h"

// The priest's cards. A card is 1 (ace) to 13 (king); a hand holds up to 20
// cards from slot 0 on, and 0 marks an empty slot.
const int32_t HAND_SLOTS = 20;
using Hand = Vector<int32_t>;

// DealHand: the first two cards of a hand, off the top of a deck that never
// runs out.
void DealHand(Hand& hand);
// HitHand: one more card, in the first empty slot.
void HitHand(Hand& hand);
// CardsIn: how many cards the hand holds.
int32_t CardsIn(const Hand& hand);
// HandTotal: every ace counts 11, unless that busts the hand; then all count 1.
int32_t HandTotal(const Hand& hand);
// PrintCard: a card by its number, or A, J, Q, K.
void PrintCard(int32_t card);
// PrintHand: the cards of a hand on one line.
void PrintHand(const Hand& hand);

#endif

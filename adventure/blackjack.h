#ifndef THALORIAN_ADVENTURE_BLACKJACK_H
#define THALORIAN_ADVENTURE_BLACKJACK_H

#include <cstdint>

#include "toolkit/vector.h"

// The priest's card table. A card is 1 (ace) to 13 (king); a hand holds up
// to 20 cards from slot 0 on, and 0 marks an empty slot.
const int32_t HAND_SLOTS = 20;
using Hand = Vector<int32_t>;

// The hands of the last training series: won by the player, by the priest
// (ties included), and those where both went bust.
extern int32_t playerWins;
extern int32_t dealerWins;
extern int32_t draws;

int32_t DrawCard();
void DealHand(Hand& hand);
void HitHand(Hand& hand);
// HandTotal: every ace counts 11, unless that busts the hand; then all count 1.
int32_t HandTotal(const Hand& hand);
void PrintCard(int32_t card);
void PrintHand(const Hand& hand);
// PriestAdvice: the priest questions a hit on 20 or more and a stand on 11
// or less; the player's answer may change his move.
void PriestAdvice(int32_t total, char& answer);
void SettleHand(int32_t dealerTotal, int32_t playerTotal);
void ShowHandResult(const Hand& dealer, const Hand& player, int32_t dealerTotal, int32_t playerTotal);
// PlayHand: one hand, from the deal to the tallies.
void PlayHand();

#endif

#ifndef THALORIAN_ADVENTURE_TALLIES_H
#define THALORIAN_ADVENTURE_TALLIES_H

#include <cstdint>

// The hands of the training series under way: won by the player, by the
// priest (ties included), and those where both went bust. They last the
// whole run: a player who trained out is sent away until the game ends.
struct Tallies {
    int32_t playerWins = 0;
    int32_t dealerWins = 0;
    int32_t draws = 0;
};

// SeriesTallies: the count so far.
const Tallies& SeriesTallies();
// HandsPlayed: every hand of the series, however it ended.
int32_t HandsPlayed();
// StartSeries: a new training series, counted from nothing.
void StartSeries();
// SettleHand: who won a hand, said and counted.
void SettleHand(int32_t dealerTotal, int32_t playerTotal);

#endif

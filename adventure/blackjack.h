#ifndef THALORIAN_ADVENTURE_BLACKJACK_H
#define THALORIAN_ADVENTURE_BLACKJACK_H

// PlayHand: one hand of blackjack against the priest, from the deal to the
// tallies.
void PlayHand();

#endif

#ifndef THALORIAN_DUEL_DUEL_H
#define THALORIAN_DUEL_DUEL_H

// RunDuel: the two-player battle edition, from the banner to the save.
int RunDuel();

// Battle: player 1's immortal against player 2's, turn by turn.
void Battle();

#endif

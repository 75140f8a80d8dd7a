#ifndef THALORIAN_DUEL_STARTUP_H
#define THALORIAN_DUEL_STARTUP_H

// RunDuel: the two-player battle edition, from the banner to the save; the
// program's exit status.
int RunDuel();

#endif

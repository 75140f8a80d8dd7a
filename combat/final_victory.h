#ifndef THALORIAN_COMBAT_FINAL_VICTORY_H
#define THALORIAN_COMBAT_FINAL_VICTORY_H

// FinalVictory: the prize of the last immortal, then the slow roll of the
// credits, ending in "THE END".
void FinalVictory();

#endif

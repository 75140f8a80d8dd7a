#ifndef THALORIAN_ADVENTURE_CHURCH_H
#define THALORIAN_ADVENTURE_CHURCH_H

#include <cstdint>

// Church: holy ground, where a weak player trains at the priest's card
// table. Never ends the game.
bool Church(int32_t currentPlayer);

// TrainingSeries: up to twenty hands against the priest; returns the hands won.
int TrainingSeries();

#endif

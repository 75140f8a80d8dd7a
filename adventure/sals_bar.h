#ifndef THALORIAN_ADVENTURE_SALS_BAR_H
#define THALORIAN_ADVENTURE_SALS_BAR_H

#include <cstdint>

// SalsBar: Sal hands out the Kill Computer and the telephone. Never ends
// the game.
bool SalsBar(int32_t currentPlayer);

#endif

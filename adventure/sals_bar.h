#ifndef THALORIAN_ADVENTURE_SALS_BAR_H
#define THALORIAN_ADVENTURE_SALS_BAR_H

#include "immortals/immortal.h"

// SalsBar: Sal hands out the Kill Computer and the telephone. Never ends
// the game.
bool SalsBar(Immortal& player);

#endif

#ifndef THALORIAN_ADVENTURE_ENCOUNTERS_H
#define THALORIAN_ADVENTURE_ENCOUNTERS_H

#include "immortals/immortal.h"

// Rooftop, ParkingLot: where arranged fights are kept and strangers ambush
// the player. True when the fight there ended the game.
bool Rooftop(Immortal& player);
bool ParkingLot(Immortal& player);

#endif

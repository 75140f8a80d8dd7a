#ifndef THALORIAN_ADVENTURE_ENCOUNTERS_H
#define THALORIAN_ADVENTURE_ENCOUNTERS_H

#include <cstdint>

// Rooftop, ParkingLot: where arranged fights are kept and strangers ambush
// the player. True when the fight there ended the game.
bool Rooftop(int32_t currentPlayer);
bool ParkingLot(int32_t currentPlayer);

#endif

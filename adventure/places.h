#ifndef THALORIAN_ADVENTURE_PLACES_H
#define THALORIAN_ADVENTURE_PLACES_H

// The places of Paris. Each returns gameOver: true when the adventure has
// ended there.

// SalsBar: the Kill Computer and the telephone.
bool SalsBar();
// UsePhone: call an immortal and perhaps challenge him.
void UsePhone();
// Boathouse: the home of the roster's first immortal.
bool Boathouse();
// Rooftop, ParkingLot: where arranged fights and ambushes happen.
bool Rooftop();
bool ParkingLot();
// ShowPresence: the buzz of another immortal close by.
void ShowPresence();
// Church: a weak player trains at the priest's card table.
bool Church();
// TrainingSeries: up to twenty hands against the priest; returns the hands won.
int TrainingSeries();

#endif

#ifndef THALORIAN_ADVENTURE_TRAVEL_H
#define THALORIAN_ADVENTURE_TRAVEL_H

#include "immortals/immortal.h"

// RunAdventure: the player wakes in the morgue, then travels from the
// destination menu, place after place, until he quits (or his typing ends
// at the menu) or a fight ends the game.
void RunAdventure(Immortal& player);

#endif

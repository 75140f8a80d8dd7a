#ifndef THALORIAN_ADVENTURE_TRAVEL_H
#define THALORIAN_ADVENTURE_TRAVEL_H

#include <cstdint>

// RunAdventure: the player in `currentPlayer`'s slot wakes in the morgue,
// then travels until the game ends.
void RunAdventure(int32_t currentPlayer);
// ChooseDestination: the letter of the place the player travels to, or Q.
char ChooseDestination();
// GoTo: visit the place of that letter; true when the game is over.
bool GoTo(char destination, int32_t currentPlayer);

#endif

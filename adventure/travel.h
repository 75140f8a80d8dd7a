#ifndef THALORIAN_ADVENTURE_TRAVEL_H
#define THALORIAN_ADVENTURE_TRAVEL_H

// RunThalorian: the whole adventure, from the roster to the last save.
int RunThalorian();

// ShowTitle: the game's name in large letters.
void ShowTitle();
// ShowIntroduction: the Gathering has come.
void ShowIntroduction();
// RunAdventure: wake in the morgue, then travel until the game ends.
void RunAdventure();
// ChooseDestination: the letter of the place the player travels to, or Q.
char ChooseDestination();
// GoTo: visit the place of that letter; true when the game is over.
bool GoTo(char destination);

#endif

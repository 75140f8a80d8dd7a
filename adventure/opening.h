#ifndef THALORIAN_ADVENTURE_OPENING_H
#define THALORIAN_ADVENTURE_OPENING_H

// ShowTitle: the game's name in large letters.
void ShowTitle();
// ShowIntroduction: the Gathering has come.
void ShowIntroduction();

#endif

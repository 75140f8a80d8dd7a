#ifndef THALORIAN_IMMORTALS_SIGN_IN_H
#define THALORIAN_IMMORTALS_SIGN_IN_H

#include <cstdint>

// SignIn: the adventure's player names his immortal, or makes a new one.
int32_t SignIn();
// MakeNewCharacter: a new immortal in the first empty slot of the roster.
int32_t MakeNewCharacter();
// SignInPlayer: player 1 or 2 of the duel names a living immortal of his file.
int32_t SignInPlayer(int player);

#endif

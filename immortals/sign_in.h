#ifndef THALORIAN_IMMORTALS_SIGN_IN_H
#define THALORIAN_IMMORTALS_SIGN_IN_H

#include <cstdint>

// SignIn: the adventure's player names his immortal, or makes a new one in
// the first empty slot of the roster; returns the slot he plays.
int32_t SignIn();
// SignInPlayer: player 1 or 2 of the duel names a living immortal of his file.
int32_t SignInPlayer(int player);

#endif

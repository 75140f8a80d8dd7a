#ifndef THALORIAN_ADVENTURE_BOATHOUSE_H
#define THALORIAN_ADVENTURE_BOATHOUSE_H

#include <cstdint>

#include "immortals/immortal.h"

// The boathouse belongs to the roster's first immortal, Tobias Wren: he is
// met there and nowhere else.
const int32_t BOATHOUSE_OWNER = 0;
const char* const BOATHOUSE_OWNER_NAME = "Tobias Wren";

// Boathouse: the owner's home: a meal for the owner himself, a word or a
// challenge for anyone else. Never ends the game.
bool Boathouse(Immortal& player);

#endif

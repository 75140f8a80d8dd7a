#ifndef THALORIAN_TOOLKIT_SAVE_NAMES_H
#define THALORIAN_TOOLKIT_SAVE_NAMES_H

#include <cstdint>
#include <string>

// A save is written into a file of its own beside the roster before it takes
// the roster's name: the roster's name, a dot, six letters or digits and
// ".tmp" (immortals.dat.k3J9aQ.tmp), so that a game can tell the saves of
// its roster, and what crashed games left of them, from any other file.

// SaveNameFor: a save's own name for the file `name`; `entropy` (the
// process and the clock, never the game's dice) makes it one no other game
// picks.
std::string SaveNameFor(const std::string& name, uint64_t entropy);

// IsSaveNameFor: `entry` is named as a save of the file `name`.
bool IsSaveNameFor(const std::string& entry, const std::string& name);

#endif

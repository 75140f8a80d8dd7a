#ifndef THALORIAN_ADVENTURE_STARTUP_H
#define THALORIAN_ADVENTURE_STARTUP_H

#include <string>

// The roster the adventure plays with unless the player names another.
const char* const ROSTER_FILE = "immortals.dat";

// RunThalorian: the whole adventure, from the roster to the last save; the
// program's exit status.
int RunThalorian(const std::string& rosterPath);

#endif

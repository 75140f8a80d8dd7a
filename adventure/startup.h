#ifndef THALORIAN_ADVENTURE_STARTUP_H
#define THALORIAN_ADVENTURE_STARTUP_H

#include <string>

#include "immortals/roster_file.h"

// RunThalorian: the whole adventure, from the roster to the last save; the
// program's exit status.
int RunThalorian(const std::string& rosterPath = ROSTER_FILE);

#endif

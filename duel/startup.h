#ifndef THALORIAN_DUEL_STARTUP_H
#define THALORIAN_DUEL_STARTUP_H

#include <string>

#include "immortals/roster_file.h"

// RunDuel: the two-player battle edition, from the banner to the save, on
// the two players' files; the program's exit status.
int RunDuel(const std::string& player1File = PLAYER1_FILE, const std::string& player2File = PLAYER2_FILE);

#endif

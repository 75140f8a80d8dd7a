#ifndef THALORIAN_DUEL_STARTUP_H
#define THALORIAN_DUEL_STARTUP_H

#include <string>

// The files the duel plays with unless the players name others.
const char* const PLAYER1_FILE = "player1.dat";
const char* const PLAYER2_FILE = "player2.dat";

// RunDuel: the two-player battle edition, from the banner to the save, on
// the two players' files; the program's exit status.
int RunDuel(const std::string& player1File, const std::string& player2File);

#endif

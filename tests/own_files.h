#ifndef THALORIAN_TESTS_OWN_FILES_H
#define THALORIAN_TESTS_OWN_FILES_H

#include "adventure/startup.h"
#include "duel/startup.h"
#include "immortals/roster_file.h"

// The games on their own files, the ones each plays with when the player
// names none, for the tests that play in a folder of their own.

inline RosterFileState LoadRoster() { return LoadRoster(ROSTER_FILE); }
inline bool SaveRoster() { return SaveRoster(ROSTER_FILE); }
inline RosterFileState LoadPlayerFile(int player) {
    return LoadPlayerFile(player, player == 1 ? PLAYER1_FILE : PLAYER2_FILE);
}
inline bool SavePlayerFiles() { return SavePlayerFiles(PLAYER1_FILE, PLAYER2_FILE); }
inline int RunThalorian() { return RunThalorian(ROSTER_FILE); }
inline int RunDuel() { return RunDuel(PLAYER1_FILE, PLAYER2_FILE); }

#endif

#ifndef THALORIAN_IMMORTALS_ROSTER_FILE_H
#define THALORIAN_IMMORTALS_ROSTER_FILE_H

#include <cstddef>
#include <iosfwd>
#include <string>

#include "immortals/immortal.h"
#include "toolkit/vector.h"

// What became of reading a roster file. REFUSED: its running total does
// not match, or its numbers cannot be read. UNREADABLE: it exists but
// cannot be read, is no plain file, or another game holds it; the reason
// has gone to standard error, and the game must end without a save.
enum class RosterFileState { READ, MISSING, REFUSED, UNREADABLE };

// ReadRosterText: fill a table from a roster file's text and check its
// running total: READ or REFUSED, and then `problem` says what was found
// (cut off inside record 7; a control character in record 3's nickname).
RosterFileState ReadRosterText(std::istream& file, Vector<Immortal>& table, std::string& problem);
RosterFileState ReadRosterText(std::istream& file, Vector<Immortal>& table);

// LARGEST_ROSTER_FILE: fifty records of the longest names a game can type
// take less than half of it; a larger file is damage, and is read no
// further than that.
const size_t LARGEST_ROSTER_FILE = 1 << 20;

// RosterFileText: the roster file's text for the live list of a table.
std::string RosterFileText(const Vector<Immortal>& table);

// The folder of the player's own data folder where the installed games keep
// their roster files, one for both games.
const char* const GAMES_FOLDER = "thalorian";

// The adventure's roster: the built-in one when the file is missing. Each
// load holds its file against other games for the rest of the run. A
// refused file is named on standard error with what was found; each
// program says in its own words what it means to it.
RosterFileState LoadRoster(const std::string& path);
// SaveRoster: false, after "File could not be opened." and the reason on
// standard error, when the roster could not be saved.
bool SaveRoster(const std::string& path);

// LoadPlayerFile: the duel's file of player 1 or 2.
RosterFileState LoadPlayerFile(int player, const std::string& path);
// SavePlayerFiles: both files, or neither: false, with each file's
// "File could not be opened." and reason, when they were not saved.
bool SavePlayerFiles(const std::string& first, const std::string& second);

#endif

#ifndef THALORIAN_IMMORTALS_ROSTER_FILE_H
#define THALORIAN_IMMORTALS_ROSTER_FILE_H

#include <cstdint>

#include "immortals/immortal.h"
#include "toolkit/vector.h"

// What the reader found in a roster file.
enum class RosterFileState { READ, MISSING, REFUSED };

// ReadRosterFile: fill a table from a roster file and check its running
// total. A file whose total does not match, or whose numbers cannot be
// read, is REFUSED.
RosterFileState ReadRosterFile(const char* path, Vector<Immortal>& table);

// WriteRosterFile: write the live list with its running totals, safely;
// says "File could not be opened." when the file cannot be replaced.
void WriteRosterFile(const char* path, const Vector<Immortal>& table);

// RosterFileText: the roster file's text for the live list of a table.
std::string RosterFileText(const Vector<Immortal>& table);

// The adventure's roster: 0 when ready, 1 when the file was tampered with.
int LoadRoster();
void SaveRoster();

// The duel's player files (player 1 or 2): 0 when ready, 1 when tampered.
// `found`, when given, tells whether the file was read, missing or refused.
int LoadPlayerFile(int player, RosterFileState* found = nullptr);
void SavePlayerFile(int player);

#endif

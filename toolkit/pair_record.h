#ifndef THALORIAN_TOOLKIT_PAIR_RECORD_H
#define THALORIAN_TOOLKIT_PAIR_RECORD_H

#include <string>
#include <vector>

#include "toolkit/file_system.h"

// The record a duel writes beside each of its two files before either is
// replaced: which save takes which name. The next game to start on either
// file reads it and finishes what a dead game began, or undoes it, so that
// no game ever sees one file new and the other old. A record ends with a
// mark of its own: one cut short by a crash is no record.

// PairRecordText: the record of a save of `entries`, in the order their
// files are replaced.
std::string PairRecordText(const std::vector<PairEntry>& entries);

// ParsePairRecord: the entries of a complete record; false for anything
// else.
bool ParsePairRecord(const std::string& text, std::vector<PairEntry>& entries);

#endif

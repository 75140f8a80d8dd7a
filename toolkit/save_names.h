#ifndef THALORIAN_TOOLKIT_SAVE_NAMES_H
#define THALORIAN_TOOLKIT_SAVE_NAMES_H

#include <cstdint>
#include <ctime>
#include <string>

// The names of the files a save makes beside a roster, so that a game can
// tell them from any other file there:
// - a save in progress: the roster's name, a dot, six letters or digits and
//   ".saving" (immortals.dat.k3J9aQ.saving). A game holds it locked from
//   the moment it makes it; one that nobody holds is a dead game's, and
//   the next game removes it.
// - a save kept aside, when it could not take the roster's name:
//   immortals.dat.saved-2026-12-13-0856 (then -2, -3 ... in the same
//   minute). It is the player's: no game ever removes it.
// - the record of a duel's save of two files: immortals.dat.commit, while
//   both files change together.
// Earlier games wrote their saves in progress as immortals.dat.k3J9aQ.tmp
// and kept them aside under that name too: such a file is removed only
// when it is empty, so that a save an earlier game kept stays.

// InProgressNameFor: a save's own name for the file `name`; `entropy` (the
// process and the clock, never the game's dice) makes it one no other game
// picks.
std::string InProgressNameFor(const std::string& name, uint64_t entropy);

// IsInProgressNameFor: `entry` is named as a save of `name` in progress.
bool IsInProgressNameFor(const std::string& entry, const std::string& name);

// IsEarlierInProgressNameFor: `entry` is named as an earlier game's save of
// `name` in progress, or kept aside.
bool IsEarlierInProgressNameFor(const std::string& entry, const std::string& name);

// KeptNameFor: the name of a save of `name` kept aside at `when` (local
// time); `attempt` 1 and up tells saves of one minute apart.
std::string KeptNameFor(const std::string& name, std::time_t when, int attempt);

// PairRecordNameFor: the record beside `name` while a duel saves it.
std::string PairRecordNameFor(const std::string& name);

#endif

#ifndef THALORIAN_TOOLKIT_UNFINISHED_SAVES_H
#define THALORIAN_TOOLKIT_UNFINISHED_SAVES_H

#include <string>

#include "toolkit/file_system.h"

// What a duel that died in the middle of its save left beside a file: its
// record, and saves that had yet to take their names.
enum class Unfinished {
    NONE,      // nothing, or nothing that changed a file
    FINISHED,  // the save is finished now: the file may have changed
    IN_USE,    // a running game is saving it right now
    FAILED     // it could not be finished; `reason` says why
};

// FinishUnfinishedSave: before a game reads the file of `self` (its folder
// and name), make the save of a pair it belongs to whole: both files new if
// the dead game had begun to replace them, both as they were if it had not.
// The game holds neither file meanwhile.
Unfinished FinishUnfinishedSave(FileSystem& files, const PairEntry& self, std::string& reason);

#endif

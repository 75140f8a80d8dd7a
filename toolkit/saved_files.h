#ifndef THALORIAN_TOOLKIT_SAVED_FILES_H
#define THALORIAN_TOOLKIT_SAVED_FILES_H

#include <string>
#include <vector>

// What reading a saved game's file found. Only a file that does not exist
// is MISSING; one that exists but cannot be read, or is no plain file (a
// folder, a FIFO, a device), is UNREADABLE; one another running game holds
// is IN_USE.
enum class SavedFileState { READ, MISSING, UNREADABLE, IN_USE };

// ReadSavedFile: the whole text of a saved game's file, never blocking on a
// special file. A file that is READ stays locked against other games until
// this one ends, so that two games never play on one save. `reason` says
// why a file is UNREADABLE.
SavedFileState ReadSavedFile(const char* path, std::string& text, std::string& reason);

// A saved game's file and what it is to hold.
struct NewFileText {
    std::string path;
    std::string text;
};

// SaveFiles: give every file its new text without ever leaving one
// half-written: each new text is written, synced and closed beside its
// file before any file is replaced, and if any cannot be written none is
// replaced. A symlinked file is saved through its link. For each file,
// the result is "" when it was saved, or why it was not.
std::vector<std::string> SaveFiles(const std::vector<NewFileText>& files);

#endif

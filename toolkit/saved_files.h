#ifndef THALORIAN_TOOLKIT_SAVED_FILES_H
#define THALORIAN_TOOLKIT_SAVED_FILES_H

#include <cstddef>
#include <string>
#include <vector>

class FileSystem;

// What reading a saved game's file found. Only a file that does not exist
// is MISSING; one that exists but cannot be read, or is no plain file (a
// folder, a FIFO, a device), is UNREADABLE; one another running game holds
// is IN_USE; one that could be read but never saved (a folder the player
// may not write) is UNSAVABLE.
enum class SavedFileState { READ, MISSING, UNREADABLE, IN_USE, UNSAVABLE };

// ReadSavedFile: the text of a saved game's file, never blocking on a
// special file, and never more than `limit` bytes and one more, so that a
// file too long to be a saved game shows it. A file that is READ or MISSING
// is held by this game until it ends: locked against other games, its links
// followed once and for all, whatever a dead game's save left unfinished
// beside it finished, and its next save proven possible. `reason` says why
// it is not.
SavedFileState ReadSavedFile(const char* path, std::string& text, size_t limit, std::string& reason);

// A saved game's file and what it is to hold.
struct NewFileText {
    std::string path;
    std::string text;
};

// SaveFiles: give every file its new text without ever leaving one
// half-written, and replace only the file the game read: each new text is
// written and synced beside its file before any file is replaced, and if
// any cannot be written none is replaced. A file whose name no longer
// leads to what was read keeps its old contents, and the new text is kept
// aside in a file of its own that the reason names. Several files change
// together as any later game sees them, even if this one dies on the way.
// A signal that would end the game waits until the save is over. For each
// file, the result is "" when it was saved, or why it was not.
std::vector<std::string> SaveFiles(const std::vector<NewFileText>& files);

// ReleaseSavedFiles: let go of every file the game holds; a save that was
// never made leaves nothing behind. The end of every game does it.
void ReleaseSavedFiles();

// PlayerFolder: the folder where this player's files of `game` live, made
// if it is not there yet, wherever the game is started from.
bool PlayerFolder(const std::string& game, std::string& folder, std::string& reason);

// UseFileSystem: where saved files are read and written from now on, the
// system's unless a test says otherwise.
void UseFileSystem(FileSystem& files);

#endif

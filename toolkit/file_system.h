#ifndef THALORIAN_TOOLKIT_FILE_SYSTEM_H
#define THALORIAN_TOOLKIT_FILE_SYSTEM_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "toolkit/saved_files.h"

// The calls a saved game's file needs from the operating system: one
// implementation per platform. The order of the calls, and what the player
// is told, live once in saved_files.cpp; tests put in a file system of
// their own to make a step fail.

// A system handle (a descriptor, a Windows HANDLE); NO_HANDLE when none.
using SystemHandle = std::intptr_t;
const SystemHandle NO_HANDLE = -1;

// SavedFile: one saved game's file as the game holds it from the moment it
// is read to the end of the run. Links are followed once, when it is read:
// `folder` and `name` are where it really lives, and every save goes there.
struct SavedFile {
    std::string path;        // as the game names it
    std::string folder;      // the folder it lives in, "" for the current one
    std::string name;        // its name in that folder
    std::string folderPath;  // that folder from the root, for a duel's record of its save
    SystemHandle folderHandle = NO_HANDLE;
    SystemHandle file = NO_HANDLE;       // the file as read, locked; none when it did not exist
    SystemHandle temporary = NO_HANDLE;  // the next save's own file, exclusively created, locked
    std::string temporaryName;           // its name in the same folder
    SystemHandle record = NO_HANDLE;     // the duel's record of its save beside it, while it is written
};

// PairEntry: one file of a duel's save, as its record tells it: the save in
// `temporaryName` takes `name` in the folder `folderPath`; `replaces` when
// a file was there to replace.
struct PairEntry {
    std::string folderPath;
    std::string name;
    std::string temporaryName;
    bool replaces = true;
};

// NameResult: a file made or moved to a name of its own: DONE, NAME_TAKEN
// (try another), or FAILED.
enum class NameResult { DONE, NAME_TAKEN, FAILED };

// Trouble: what a step found wrong with a file, beyond the system's own
// error. The platforms tell it (Told), and saved_files.cpp words it once for
// every platform; `detail` names a file or a user where the words need one.
enum class Trouble {
    MADE_MEANWHILE,           // a file appeared where the game found none
    MOVED_MEANWHILE,          // the name leads elsewhere than to the file read
    NOT_A_PLAIN_FILE,         // a FIFO, a device, a socket
    ANOTHER_USERS_FILE,       // a roster of another user in a shared folder
    FOLDER_ANYONE_MAY_CHANGE, // anyone may rename files there: no sticky bit
    FOREIGN_LINK,             // detail: the link; other: its owner
    NOT_YOURS,                // detail: the owner of the player's own folder
    IN_THE_WAY,               // detail: a file where the save's record goes
    NOT_THE_PLAYERS_SAVE,     // detail: a file a record names, not the player's
    NO_DATA_FOLDER,           // detail: where the player's data folder would be named
};
// Told: `reason` is `trouble` in the player's words; always false, so that
// a step can end with it.
bool Told(std::string& reason, Trouble trouble, const std::string& detail = "", const std::string& other = "");

// LONGEST_PAIR_RECORD: far more than any record of two files; a longer one
// is read no further.
const size_t LONGEST_PAIR_RECORD = 1 << 16;

// RecordState: a duel's record of its save found beside a file: NONE, FOUND,
// IN_USE (a running game writes it), FOREIGN (it belongs to another user,
// and cannot be trusted), UNREADABLE.
enum class RecordState { NONE, FOUND, IN_USE, FOREIGN, UNREADABLE };

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Hold: find the file, links followed, open it without blocking, and lock
    // it against other games: READ (file held), MISSING (no such file, the
    // folder held), IN_USE (file open but not locked, so that the game can
    // tell its own file under another name), UNREADABLE or, when the folder
    // itself cannot be found, UNSAVABLE. `reason` says why.
    virtual SavedFileState Hold(SavedFile& file, std::string& reason) = 0;
    // ReadAll: the held file's text, up to `limit` bytes and one more, so
    // that a file longer than the limit shows it.
    virtual bool ReadAll(const SavedFile& file, std::string& text, size_t limit, std::string& reason) = 0;
    // IsSameFile: two held files are one file under two names.
    virtual bool IsSameFile(const SavedFile& a, const SavedFile& b) = 0;
    // PrepareSave: make sure a save can succeed, before any play: remove what
    // dead games left in the folder, and check that the file may be replaced
    // there.
    virtual bool PrepareSave(SavedFile& file, std::string& reason) = 0;
    // CreateSave: the save's own file, under `name` beside the file, made
    // for this player and game alone and held; never an existing file.
    virtual NameResult CreateSave(SavedFile& file, const std::string& name, std::string& reason) = 0;
    // WriteSave: the new text in the save's file, with the old file's owner,
    // group and permissions as far as the player may give them, on the disk.
    virtual bool WriteSave(SavedFile& file, const std::string& text, std::string& reason) = 0;
    // StillInPlace: the name still leads to the very file that was read (or
    // still to nothing, for a file that did not exist).
    virtual bool StillInPlace(const SavedFile& file, std::string& reason) = 0;
    // PutSaveInPlace: the save's file takes the name at once; a file that did
    // not exist is never put over one that appeared meanwhile. The new file
    // is then the one held.
    virtual bool PutSaveInPlace(SavedFile& file, std::string& reason) = 0;
    // SyncFolder: the new name survives a power cut (or a closed page).
    virtual bool SyncFolder(const SavedFile& file, std::string& reason) = 0;
    // DropSave: remove a save's file that will not be used.
    virtual void DropSave(SavedFile& file) = 0;
    // KeepSaveAs: a complete save that could not take the name goes to
    // `keptName` beside it, never over another file, and is the player's.
    virtual NameResult KeepSaveAs(SavedFile& file, const std::string& keptName, std::string& reason) = 0;
    // LeaveSave: let go of a complete save's file without removing it: a
    // record names it, and the next game puts it in place.
    virtual void LeaveSave(SavedFile& file) = 0;
    // LetGo: close everything the file holds; an unused save's file goes.
    virtual void LetGo(SavedFile& file) = 0;

    // WritePairRecord: the record of a duel's save, created beside the file,
    // held, and on the disk with its name before any file is replaced.
    virtual bool WritePairRecord(SavedFile& file, const std::string& text, std::string& reason) = 0;
    // ReadPairRecord: the record beside an entry's file, if there is one.
    virtual RecordState ReadPairRecord(const PairEntry& entry, std::string& text, std::string& reason) = 0;
    // FinishPairSave: the entry's save takes its name, if it has not yet.
    virtual bool FinishPairSave(const PairEntry& entry, std::string& reason) = 0;
    // RemovePairRecord: the record beside an entry's file goes, for good.
    virtual bool RemovePairRecord(const PairEntry& entry, std::string& reason) = 0;

    // PlayerFolder: the folder where this player's files of `game` live,
    // made (for the player alone) if it is not there yet, and his own; when
    // it cannot be used, `folder` names it if it is known.
    virtual bool PlayerFolder(const std::string& game, std::string& folder, std::string& reason) = 0;
};

// SystemFileSystem: this platform's.
FileSystem& SystemFileSystem();

#endif

#ifndef THALORIAN_TOOLKIT_PLATFORM_FILES_H
#define THALORIAN_TOOLKIT_PLATFORM_FILES_H

#include <cstdint>
#include <string>

#include "toolkit/saved_files.h"

// The thin layer between saved games and the operating system, one source
// file per platform. Each step that can fail says why in `reason`.

// PlatformReadSavedFile: ReadSavedFile on this system: open without
// blocking, refuse anything but a plain file, lock it for the rest of the
// run, read it whole.
SavedFileState PlatformReadSavedFile(const char* path, std::string& text, std::string& reason);

// PlatformReleaseSavedFiles: unlock and close every file the game holds, as
// the end of the game does; for tests, that play many games in one process.
void PlatformReleaseSavedFiles();

// PlatformSaveTarget: the file a save really replaces: through any links,
// so that a symlinked save is updated where it lives and the link stays.
bool PlatformSaveTarget(const std::string& path, std::string& target, std::string& reason);

// A new file being written: its name and the system's handle on it.
struct NewFile {
    std::string name;
    std::intptr_t handle;
};

// PlatformCreateBeside: a new file with a name no one else uses, beside the
// target, created exclusively (never through a link) with the target's
// permissions.
bool PlatformCreateBeside(const std::string& target, NewFile& file, std::string& reason);
// PlatformWrite: all of the text into the new file.
bool PlatformWrite(const NewFile& file, const std::string& text, std::string& reason);
// PlatformSync: the new file's text on the disk itself.
bool PlatformSync(const NewFile& file, std::string& reason);
// PlatformClose: done with the new file.
bool PlatformClose(const NewFile& file, std::string& reason);

// PlatformRenameOver: put the temporary file in the target's place at once.
bool PlatformRenameOver(const std::string& temporary, const std::string& target, std::string& reason);

// PlatformRemoveFile: clean up a temporary file that will not be used.
void PlatformRemoveFile(const std::string& path);

// PlatformSyncFolder: make a rename in the target's folder survive a power cut.
void PlatformSyncFolder(const std::string& target);

#endif

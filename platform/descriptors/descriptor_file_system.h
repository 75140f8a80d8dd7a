#ifndef THALORIAN_PLATFORM_DESCRIPTORS_DESCRIPTOR_FILE_SYSTEM_H
#define THALORIAN_PLATFORM_DESCRIPTORS_DESCRIPTOR_FILE_SYSTEM_H

#include "toolkit/file_system.h"

// DescriptorFileSystem: saved files on a system of descriptors, where a
// folder is held open and every step names its files in that folder: the
// POSIX systems' and the browser's. What both do alike (reading, checking
// a name, renaming, letting go) is here; each adds how it holds a file,
// sweeps, creates a save's file and writes it, and may add to a step.
class DescriptorFileSystem : public FileSystem {
public:
    bool ReadAll(const SavedFile& file, std::string& text, size_t limit, std::string& reason) override;
    bool IsSameFile(const SavedFile& a, const SavedFile& b) override;
    bool StillInPlace(const SavedFile& file, std::string& reason) override;
    bool PutSaveInPlace(SavedFile& file, std::string& reason) override;
    bool SyncFolder(const SavedFile& file, std::string& reason) override;
    void DropSave(SavedFile& file) override;
    NameResult KeepSaveAs(SavedFile& file, const std::string& keptName, std::string& reason) override;
    void LeaveSave(SavedFile& file) override;
    void LetGo(SavedFile& file) override;

protected:
    // SaveDone: the save's own file is no longer one to remove, should the
    // game die now.
    virtual void SaveDone(const SavedFile&) {}
};

// Fd, CloseHandle: a descriptor as the saved file holds it, and its end.
int Fd(SystemHandle handle);
void CloseHandle(SystemHandle& handle);

#endif

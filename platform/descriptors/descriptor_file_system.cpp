/*
 * Carries out the file steps shared by descriptor systems, each naming its entry relative to the
 * held folder descriptor. StillInPlace checks that the name still means what was held,
 * PutSaveInPlace and KeepSaveAs rename the save's own file into a name, and SyncFolder makes names
 * durable. DropSave, LeaveSave and LetGo close and remove what is left, calling SaveDone so that a
 * derived class can forget the save.
 */
#include "platform/descriptors/descriptor_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/descriptors/descriptor_files.h"

int Fd(SystemHandle handle) { return static_cast<int>(handle); }

void CloseHandle(SystemHandle& handle) {
    if (handle != NO_HANDLE) close(Fd(handle));
    handle = NO_HANDLE;
}

bool DescriptorFileSystem::ReadAll(const SavedFile& file, std::string& text, size_t limit, std::string& reason) {
    const int fd = Fd(file.file);
    // POSIX opens hold the file with O_NONBLOCK; clearing it lets read wait instead of failing
    // with EAGAIN.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return ReadDescriptor(fd, text, limit, reason);
}

bool DescriptorFileSystem::IsSameFile(const SavedFile& a, const SavedFile& b) {
    return a.file != NO_HANDLE && b.file != NO_HANDLE && SameOpenFile(Fd(a.file), Fd(b.file));
}

bool DescriptorFileSystem::StillInPlace(const SavedFile& file, std::string& reason) {
    struct stat entry;
    const bool exists = fstatat(Fd(file.folderHandle), file.name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
    // With no file held, the name must still be absent; otherwise it must still lead, unfollowed,
    // to the held plain file.
    if (file.file == NO_HANDLE) return !exists || Told(reason, Trouble::MADE_MEANWHILE);
    return NameLeadsTo(Fd(file.folderHandle), file.name, Fd(file.file)) || Told(reason, Trouble::MOVED_MEANWHILE);
}

bool DescriptorFileSystem::PutSaveInPlace(SavedFile& file, std::string& reason) {
    const int folder = Fd(file.folderHandle);
    const bool replacing = file.file != NO_HANDLE;
    const int error = replacing ? RenameOver(folder, file.temporaryName, file.name)
                                : RenameWithoutReplacing(folder, file.temporaryName, file.name);
    if (error == EEXIST && !replacing) return Told(reason, Trouble::MADE_MEANWHILE);
    if (error != 0) return Failed(reason, error);
    SaveDone(file);
    CloseHandle(file.file);
    // The old file's handle is closed first, since after the rename this name no longer leads to
    // it.
    file.file = file.temporary;  // held since it was made: the new file is held
    file.temporary = NO_HANDLE;
    file.temporaryName.clear();
    return true;
}

bool DescriptorFileSystem::SyncFolder(const SavedFile& file, std::string& reason) {
    return Synced(Fd(file.folderHandle), reason);
}

void DescriptorFileSystem::DropSave(SavedFile& file) {
    if (file.temporary == NO_HANDLE) return;
    unlinkat(Fd(file.folderHandle), file.temporaryName.c_str(), 0);
    LeaveSave(file);
}

NameResult DescriptorFileSystem::KeepSaveAs(SavedFile& file, const std::string& keptName, std::string& reason) {
    const int error = RenameWithoutReplacing(Fd(file.folderHandle), file.temporaryName, keptName);
    // NAME_TAKEN leaves the save open under its temporary name, so another kept name can be tried.
    if (error == EEXIST) return NameResult::NAME_TAKEN;
    if (error != 0) {
        Failed(reason, error);
        return NameResult::FAILED;
    }
    LeaveSave(file);
    // The kept name is only durable once the folder is synced; a failed sync reports FAILED though
    // the rename already happened.
    return SyncFolder(file, reason) ? NameResult::DONE : NameResult::FAILED;
}

void DescriptorFileSystem::LeaveSave(SavedFile& file) {
    SaveDone(file);
    CloseHandle(file.temporary);
    file.temporaryName.clear();
}

void DescriptorFileSystem::LetGo(SavedFile& file) {
    DropSave(file);
    CloseHandle(file.record);
    CloseHandle(file.file);
    CloseHandle(file.folderHandle);
}

#include "toolkit/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/descriptors/descriptor_file_system.h"
#include "platform/descriptors/descriptor_files.h"
#include "platform/web/page_bridge.h"
#include "toolkit/save_names.h"

// Saved games in the browser: a folder the page keeps in the browser's
// storage, read and replaced with the same steps as on a disk. The page's
// lock on each name keeps games in two tabs off one file, and the folder
// goes to storage once a new text is complete and again once the renames
// of a save are done, so that the duel's two files arrive there together.
// The folder holds no links, owners or special files.

namespace {

// RemoveLeftOvers: the page's lock on the name keeps every other game off
// this roster, so any save of it in progress is what a closed page left;
// of earlier games' files, only the empty ones go, since those games kept a
// save aside under the same kind of name.
void RemoveLeftOvers(const SavedFile& file) {
    const int folder = Fd(file.folderHandle);
    const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY);
    if (listing < 0) return;
    DIR* entries = fdopendir(listing);
    if (entries == nullptr) {
        close(listing);
        return;
    }
    while (const struct dirent* entry = readdir(entries)) {
        struct stat found;
        const bool empty = fstatat(folder, entry->d_name, &found, AT_SYMLINK_NOFOLLOW) == 0 && found.st_size == 0;
        if (IsInProgressNameFor(entry->d_name, file.name) ||
            (empty && IsEarlierInProgressNameFor(entry->d_name, file.name))) {
            unlinkat(folder, entry->d_name, 0);
        }
    }
    closedir(entries);
}

// DateAfterReplaced: storage keeps a file again only when its date has
// changed, so a new text is dated after the file it replaces, even within
// the same millisecond or under a clock that stands still.
void DateAfterReplaced(const SavedFile& file) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    struct stat old;
    if (file.file != NO_HANDLE && fstat(Fd(file.file), &old) == 0) {
        const long long oldMs = old.st_mtim.tv_sec * 1000LL + old.st_mtim.tv_nsec / 1000000;
        const long long nowMs = now.tv_sec * 1000LL + now.tv_nsec / 1000000;
        if (nowMs <= oldMs) {
            now.tv_sec = static_cast<time_t>((oldMs + 1) / 1000);
            now.tv_nsec = static_cast<long>((oldMs + 1) % 1000) * 1000000L;
        }
    }
    const struct timespec times[2] = {now, now};
    futimens(Fd(file.temporary), times);
}

class WebFileSystem : public DescriptorFileSystem {
public:
    // Hold: the name is held even while no file has it, so that a second
    // tab never starts a roster of its own that the first would overwrite.
    SavedFileState Hold(SavedFile& file, std::string& reason) override {
        file.name = file.path;
        file.folderPath = ".";
        if (!PageHoldSavedFile(file.path)) return SavedFileState::IN_USE;
        file.folderHandle = open(".", O_RDONLY | O_DIRECTORY);
        if (file.folderHandle < 0) {
            file.folderHandle = NO_HANDLE;
            Failed(reason, errno);
            return SavedFileState::UNSAVABLE;
        }
        int error = 0;
        const int fd = OpenPlainFileAt(Fd(file.folderHandle), file.name, O_RDONLY, error, reason);
        if (fd < 0) return error == ENOENT ? SavedFileState::MISSING : SavedFileState::UNREADABLE;
        file.file = fd;
        return SavedFileState::READ;
    }

    bool PrepareSave(SavedFile& file, std::string&) override {
        RemoveLeftOvers(file);
        return true;
    }

    NameResult CreateSave(SavedFile& file, const std::string& name, std::string& reason) override {
        const int fd = openat(Fd(file.folderHandle), name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        if (fd < 0 && errno == EEXIST) return NameResult::NAME_TAKEN;
        if (fd < 0) {
            Failed(reason, errno);
            return NameResult::FAILED;
        }
        file.temporary = fd;
        file.temporaryName = name;
        return NameResult::DONE;
    }

    // WriteSave: a browser that refuses storage fails the save here, before
    // any file is replaced; the page has the text, to hand to the player.
    bool WriteSave(SavedFile& file, const std::string& text, std::string& reason) override {
        PageNoteSave(file.name, text);
        const int fd = Fd(file.temporary);
        if (!WriteDescriptor(fd, text, reason)) return false;
        if (fsync(fd) != 0) return Failed(reason, errno);
        DateAfterReplaced(file);
        return PageStoreSavedFiles(reason);
    }

    // SyncFolder: the folder goes to the browser's storage.
    bool SyncFolder(const SavedFile&, std::string& reason) override { return PageStoreSavedFiles(reason); }

    void LetGo(SavedFile& file) override {
        DescriptorFileSystem::LetGo(file);
        PageReleaseSavedFiles();
    }

    // A duel's two files reach the browser's storage in one step, once both
    // are renamed, so no record of the pair is needed there.
    bool WritePairRecord(SavedFile&, const std::string&, std::string&) override { return true; }
    RecordState ReadPairRecord(const PairEntry&, std::string&, std::string&) override { return RecordState::NONE; }
    bool FinishPairSave(const PairEntry&, std::string&) override { return true; }
    bool RemovePairRecord(const PairEntry&, std::string&) override { return true; }

    // PlayerFolder: the page's saves folder is the player's own.
    bool PlayerFolder(const std::string&, std::string& folder, std::string&) override {
        folder = ".";
        return true;
    }
};

}  // namespace

FileSystem& SystemFileSystem() {
    static WebFileSystem files;
    return files;
}

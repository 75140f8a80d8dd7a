#include "toolkit/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "toolkit/descriptor_files.h"
#include "toolkit/page_bridge_web.h"
#include "toolkit/save_names.h"

// Saved games in the browser: a folder the page keeps in the browser's
// storage, read and replaced with the same steps as on a disk. The page's
// lock on each name keeps games in two tabs off one file, and the folder
// goes to storage once a new text is complete and again once the renames
// of a save are done, so that the duel's two files arrive there together.
// The folder holds no links, owners or special files.

namespace {

const int NAME_ATTEMPTS = 100;  // names tried for a save's own file

int Fd(SystemHandle handle) { return static_cast<int>(handle); }

void CloseHandle(SystemHandle& handle) {
    if (handle != NO_HANDLE) close(Fd(handle));
    handle = NO_HANDLE;
}

// RemoveLeftOvers: the page's lock on the name keeps every other game off
// this roster, so any save's file of it is what a closed page left.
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
        if (IsSaveNameFor(entry->d_name, file.name)) unlinkat(folder, entry->d_name, 0);
    }
    closedir(entries);
}

uint64_t Entropy() {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(now.tv_sec) << 20);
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

class WebFileSystem : public FileSystem {
public:
    // Hold: the name is held even while no file has it, so that a second
    // tab never starts a roster of its own that the first would overwrite.
    SavedFileState Hold(SavedFile& file, std::string& reason) override {
        file.name = file.path;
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

    bool ReadAll(const SavedFile& file, std::string& text, std::string& reason) override {
        return ReadDescriptor(Fd(file.file), text, reason);
    }

    bool IsSameFile(const SavedFile& a, const SavedFile& b) override {
        return a.file != NO_HANDLE && b.file != NO_HANDLE && SameOpenFile(Fd(a.file), Fd(b.file));
    }

    bool PrepareSave(SavedFile& file, std::string& reason) override {
        RemoveLeftOvers(file);
        for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
            const std::string name = SaveNameFor(file.name, Entropy());
            const int fd = openat(Fd(file.folderHandle), name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
            if (fd < 0 && errno == EEXIST) continue;
            if (fd < 0) return Failed(reason, errno);
            file.temporary = fd;
            file.temporaryName = name;
            return true;
        }
        return Failed(reason, EEXIST);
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

    bool StillInPlace(const SavedFile& file, std::string& reason) override {
        struct stat entry;
        const bool exists = fstatat(Fd(file.folderHandle), file.name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
        if (file.file == NO_HANDLE ? !exists : NameLeadsTo(Fd(file.folderHandle), file.name, Fd(file.file))) {
            return true;
        }
        reason = file.file == NO_HANDLE ? "another game made it while this one was played"
                                        : "it was moved or replaced while the game was played";
        return false;
    }

    bool PutSaveInPlace(SavedFile& file, std::string& reason) override {
        const int folder = Fd(file.folderHandle);
        if (renameat(folder, file.temporaryName.c_str(), folder, file.name.c_str()) != 0) return Failed(reason, errno);
        CloseHandle(file.file);
        file.file = file.temporary;
        file.temporary = NO_HANDLE;
        file.temporaryName.clear();
        return true;
    }

    bool SyncFolder(const SavedFile&, std::string& reason) override { return PageStoreSavedFiles(reason); }

    void DropSave(SavedFile& file) override {
        if (file.temporary == NO_HANDLE) return;
        unlinkat(Fd(file.folderHandle), file.temporaryName.c_str(), 0);
        KeepSave(file);
    }

    void KeepSave(SavedFile& file) override {
        CloseHandle(file.temporary);
        file.temporaryName.clear();
    }

    void LetGo(SavedFile& file) override {
        DropSave(file);
        CloseHandle(file.file);
        CloseHandle(file.folderHandle);
        PageReleaseSavedFiles();
    }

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

// A page has no signals: a game ends through its exit, which lets go of
// every file.
void RemoveUnusedSavesAtOnce() {}

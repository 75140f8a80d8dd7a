#include "toolkit/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "toolkit/descriptor_files.h"
#include "toolkit/save_names.h"

namespace {

const int LINK_LIMIT = 40;     // links followed before a loop is assumed
const int SWAP_LIMIT = 40;     // files swapped under the game while it opens one, before it gives up
const int NAME_ATTEMPTS = 100; // names tried for a save's own file
const char* const MADE_MEANWHILE = "another game made it while this one was played";

// The saves' own files not yet put in place: what a game that dies of a
// signal removes on its way out. Plain data, since a signal handler reads it.
struct UnusedSave {
    volatile sig_atomic_t used;
    int folder;
    char name[NAME_MAX + 1];
};
UnusedSave unusedSaves[4];

void NoteUnusedSave(int folder, const std::string& name) {
    for (UnusedSave& save : unusedSaves) {
        if (save.used || name.size() > NAME_MAX) continue;
        save.folder = folder;
        std::memcpy(save.name, name.c_str(), name.size() + 1);
        save.used = 1;
        return;
    }
}

void ForgetUnusedSave(const SavedFile& file) {
    for (UnusedSave& save : unusedSaves) {
        if (save.used && save.folder == static_cast<int>(file.folderHandle) && file.temporaryName == save.name) {
            save.used = 0;
        }
    }
}

int Fd(SystemHandle handle) { return static_cast<int>(handle); }

void CloseHandle(SystemHandle& handle) {
    if (handle != NO_HANDLE) close(Fd(handle));
    handle = NO_HANDLE;
}

// FolderOf: the folder part of a path, "" for the current folder.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// FollowLinks: where a path leads once every link at its end is followed,
// as the system would follow them, so that the save goes where the file
// really lives and the link stays.
bool FollowLinks(const std::string& path, std::string& target, std::string& reason) {
    target = path;
    for (int links = 0; links < LINK_LIMIT; ++links) {
        struct stat entry;
        if (lstat(target.c_str(), &entry) != 0) return errno == ENOENT || Failed(reason, errno);
        if (!S_ISLNK(entry.st_mode)) return true;
        std::vector<char> link(static_cast<size_t>(entry.st_size > 0 ? entry.st_size : PATH_MAX) + 1);
        const ssize_t length = readlink(target.c_str(), link.data(), link.size() - 1);
        if (length < 0) return Failed(reason, errno);
        const std::string pointsTo(link.data(), static_cast<size_t>(length));
        const std::string folder = FolderOf(target);
        target = pointsTo[0] == '/' || folder.empty() ? pointsTo : folder + "/" + pointsTo;
    }
    return Failed(reason, ELOOP);
}

// OpenFolder: the folder kept open for the whole run, so that the save
// creates, checks and renames in the very folder the file was read from.
// A folder the player may enter but not list still takes a save.
bool OpenFolder(SavedFile& file, std::string& reason) {
    const char* folder = file.folder.empty() ? "." : file.folder.c_str();
    int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#ifdef O_PATH
    if (fd < 0 && errno == EACCES) fd = open(folder, O_PATH | O_DIRECTORY | O_CLOEXEC);
#endif
    if (fd < 0) {
        const int error = errno;
        Failed(reason, error);
        errno = error;
        return false;
    }
    file.folderHandle = fd;
    return true;
}

// Locate: the file's folder and name, links followed.
bool Locate(SavedFile& file, std::string& reason) {
    std::string target;
    if (!FollowLinks(file.path, target, reason)) return false;
    file.folder = FolderOf(target);
    file.name = NameOf(target);
    if (file.name.empty() || file.name == "." || file.name == "..") return Failed(reason, EISDIR);
    CloseHandle(file.folderHandle);
    return true;
}

// Lock: the advisory lock on a saved game's file. A file system that
// cannot lock at all does not stop the game.
bool LockedByAnother(int fd) {
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) return errno == EWOULDBLOCK;
    }
    return false;
}

// OpenAndLock: the file at its name, locked by this game. A link that
// appeared at the name, or a game that saved while this one opened the
// file, sends it round again: then it is the new file that must be held.
SavedFileState OpenAndLock(SavedFile& file, std::string& reason, bool& again) {
    again = false;
    if (!OpenFolder(file, reason)) return errno == ENOENT ? SavedFileState::UNSAVABLE : SavedFileState::UNREADABLE;
    int error = 0;
    const int fd = OpenPlainFileAt(Fd(file.folderHandle), file.name,
                                   O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW, error, reason);
    if (fd < 0) {
        again = error == ELOOP;
        return error == ENOENT ? SavedFileState::MISSING : SavedFileState::UNREADABLE;
    }
    file.file = fd;
    if (LockedByAnother(fd)) return SavedFileState::IN_USE;
    if (NameLeadsTo(Fd(file.folderHandle), file.name, fd)) return SavedFileState::READ;
    CloseHandle(file.file);
    again = true;
    return SavedFileState::UNREADABLE;
}

// Entropy: what makes a save's name one no other game picks: the process
// and the clock, never the game's dice.
uint64_t Entropy() {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return (static_cast<uint64_t>(getpid()) << 32) ^ static_cast<uint64_t>(now.tv_nsec) ^
           (static_cast<uint64_t>(now.tv_sec) << 20);
}

// RemoveIfLeftOver: a save's file that no running game holds is what a
// crashed game left; one that a game holds is still being written.
void RemoveIfLeftOver(int folder, const std::string& entry) {
    const int fd = openat(folder, entry.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return;
    struct stat file;
    if (fstat(fd, &file) == 0 && S_ISREG(file.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        NameLeadsTo(folder, entry, fd)) {
        unlinkat(folder, entry.c_str(), 0);
    }
    close(fd);
}

void RemoveLeftOvers(const SavedFile& file) {
    const int listing = openat(Fd(file.folderHandle), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* folder = fdopendir(listing);
    if (folder == nullptr) {
        close(listing);
        return;
    }
    std::vector<std::string> leftOvers;
    while (const struct dirent* entry = readdir(folder)) {
        if (IsSaveNameFor(entry->d_name, file.name)) leftOvers.push_back(entry->d_name);
    }
    closedir(folder);
    for (const std::string& entry : leftOvers) RemoveIfLeftOver(Fd(file.folderHandle), entry);
}

// MayReplace: in a shared folder with the sticky bit, only the owner of a
// file, or of the folder, may rename over it.
bool MayReplace(const SavedFile& file, std::string& reason) {
    if (file.file == NO_HANDLE || geteuid() == 0) return true;
    struct stat folder, held;
    if (fstat(Fd(file.folderHandle), &folder) != 0 || fstat(Fd(file.file), &held) != 0) return true;
    if (!(folder.st_mode & S_ISVTX) || held.st_uid == geteuid() || folder.st_uid == geteuid()) return true;
    reason = "it belongs to another user of a shared folder";
    return false;
}

// CreateSave: the save's own file, created exclusively (never through a
// link) with the player's usual permissions, and locked, so that no other
// game takes it for a crash's leftover.
bool CreateSave(SavedFile& file, std::string& reason) {
    const int folder = Fd(file.folderHandle);
    for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
        const std::string name = SaveNameFor(file.name, Entropy());
        const int fd = openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return Failed(reason, errno);
        LockedByAnother(fd);
        if (!NameLeadsTo(folder, name, fd)) {  // taken for a leftover before the lock
            close(fd);
            continue;
        }
        file.temporary = fd;
        file.temporaryName = name;
        NoteUnusedSave(folder, name);
        return true;
    }
    return Failed(reason, EEXIST);
}

// KeepOwnerAndMode: the save keeps the owner, group and permissions of the
// file it replaces, as far as the player may give them: a player who may
// not give the owner may still keep the group he shares; a file system
// without permissions (a memory stick) still takes the save.
void KeepOwnerAndMode(const SavedFile& file) {
    struct stat old;
    if (file.file == NO_HANDLE || fstat(Fd(file.file), &old) != 0) return;
    const int fd = Fd(file.temporary);
    if (fchown(fd, old.st_uid, old.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // the group is not ours to give either: the player's own stays
    }
    if (fchmod(fd, old.st_mode & 07777) != 0) {
        // the file system keeps no permissions
    }
}

// WriteAll: the whole text. A file grown past the player's file size limit
// is a failed save like a full disk, not a silent death by SIGXFSZ.
bool WriteAll(int fd, const std::string& text, std::string& reason) {
    struct sigaction ignore = {}, before;
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &before);
    const bool written = WriteDescriptor(fd, text, reason);
    sigaction(SIGXFSZ, &before, nullptr);
    return written;
}

// RenameWithoutReplacing: a file that did not exist when the game began is
// created only if it still does not exist: another game that started
// without it too may have saved first.
bool RenameWithoutReplacing(int folder, const std::string& from, const std::string& to, std::string& reason) {
    int error = 0;
#ifdef RENAME_NOREPLACE
    if (renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    error = errno;
#endif
    if (error == 0 || error == EINVAL || error == ENOSYS) {  // a file system without it: a link, then the rename
        if (linkat(folder, from.c_str(), folder, to.c_str(), 0) == 0) {
            unlinkat(folder, from.c_str(), 0);
            return true;
        }
        error = errno;
        struct stat entry;  // nor links: the best it allows
        if (error != EEXIST && fstatat(folder, to.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
            if (renameat(folder, from.c_str(), folder, to.c_str()) == 0) return true;
            error = errno;
        } else {
            error = EEXIST;
        }
    }
    if (error != EEXIST) return Failed(reason, error);
    reason = MADE_MEANWHILE;
    return false;
}

// DataHome: where a player's data files live: XDG_DATA_HOME when it is an
// absolute path, else ~/.local/share.
bool DataHome(std::string& folder, std::string& reason) {
    const char* data = getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') {
        folder = data;
        return true;
    }
    const char* home = getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        const struct passwd* player = getpwuid(getuid());
        home = player != nullptr ? player->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] != '/') {
        reason = "no home folder to keep the roster in";
        return false;
    }
    folder = std::string(home) + "/.local/share";
    return true;
}

// MakeFolders: every folder of the path that is not there yet, for the
// player alone.
bool MakeFolders(const std::string& path, std::string& reason) {
    for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return Failed(reason, errno);
        if (slash == std::string::npos) return true;
    }
}

class PosixFileSystem : public FileSystem {
public:
    SavedFileState Hold(SavedFile& file, std::string& reason) override {
        for (int attempt = 0; attempt < SWAP_LIMIT; ++attempt) {
            if (!Locate(file, reason)) return SavedFileState::UNREADABLE;
            bool again = false;
            const SavedFileState state = OpenAndLock(file, reason, again);
            if (!again) return state;
        }
        Failed(reason, ELOOP);
        return SavedFileState::UNREADABLE;
    }

    bool ReadAll(const SavedFile& file, std::string& text, std::string& reason) override {
        const int fd = Fd(file.file);
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return ReadDescriptor(fd, text, reason);
    }

    bool IsSameFile(const SavedFile& a, const SavedFile& b) override {
        return a.file != NO_HANDLE && b.file != NO_HANDLE && SameOpenFile(Fd(a.file), Fd(b.file));
    }

    bool PrepareSave(SavedFile& file, std::string& reason) override {
        RemoveLeftOvers(file);
        return MayReplace(file, reason) && CreateSave(file, reason);
    }

    bool WriteSave(SavedFile& file, const std::string& text, std::string& reason) override {
        KeepOwnerAndMode(file);
        const int fd = Fd(file.temporary);
        return WriteAll(fd, text, reason) && (fsync(fd) == 0 || Failed(reason, errno));
    }

    bool StillInPlace(const SavedFile& file, std::string& reason) override {
        struct stat entry;
        const bool exists = fstatat(Fd(file.folderHandle), file.name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
        if (file.file == NO_HANDLE) {
            if (!exists) return true;
            reason = MADE_MEANWHILE;
            return false;
        }
        if (NameLeadsTo(Fd(file.folderHandle), file.name, Fd(file.file))) return true;
        reason = "it was moved or replaced while the game was played";
        return false;
    }

    bool PutSaveInPlace(SavedFile& file, std::string& reason) override {
        const int folder = Fd(file.folderHandle);
        const bool done = file.file == NO_HANDLE
                              ? RenameWithoutReplacing(folder, file.temporaryName, file.name, reason)
                              : renameat(folder, file.temporaryName.c_str(), folder, file.name.c_str()) == 0 ||
                                    Failed(reason, errno);
        if (!done) return false;
        ForgetUnusedSave(file);
        CloseHandle(file.file);
        file.file = file.temporary;  // locked since it was made: the new file is held
        file.temporary = NO_HANDLE;
        file.temporaryName.clear();
        return true;
    }

    // A folder that cannot be synced (some file systems do not) has still
    // taken the rename.
    bool SyncFolder(const SavedFile& file, std::string&) override {
        fsync(Fd(file.folderHandle));
        return true;
    }

    void DropSave(SavedFile& file) override {
        if (file.temporary == NO_HANDLE) return;
        unlinkat(Fd(file.folderHandle), file.temporaryName.c_str(), 0);
        KeepSave(file);
    }

    void KeepSave(SavedFile& file) override {
        ForgetUnusedSave(file);
        CloseHandle(file.temporary);
        file.temporaryName.clear();
    }

    void LetGo(SavedFile& file) override {
        DropSave(file);
        CloseHandle(file.file);
        CloseHandle(file.folderHandle);
    }

    bool PlayerFolder(const std::string& game, std::string& folder, std::string& reason) override {
        if (!DataHome(folder, reason)) return false;
        folder += "/" + game;
        if (!MakeFolders(folder, reason)) {
            reason = "cannot make " + folder + ": " + reason;
            return false;
        }
        return true;
    }
};

}  // namespace

FileSystem& SystemFileSystem() {
    static PosixFileSystem files;
    return files;
}

void RemoveUnusedSavesAtOnce() {
    for (UnusedSave& save : unusedSaves) {
        if (save.used) unlinkat(save.folder, save.name, 0);
    }
}

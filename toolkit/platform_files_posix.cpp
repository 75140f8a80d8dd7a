#include "toolkit/platform_files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>


namespace {

// A saved game's file this game holds locked: kept open until the program
// ends, when the lock goes with it, so that even a crash leaves no lock.
struct HeldFile {
    std::string path;
    int fd;
    dev_t device;
    ino_t inode;
};
std::vector<HeldFile> heldFiles;

const int LINK_LIMIT = 40;  // links followed before a loop is assumed

bool Failed(std::string& reason, int error) {
    reason = std::strerror(error);
    return false;
}

// FolderOf: the folder that holds `path`, whose entry a rename changes.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// AlreadyHeld: the same file opened under another name (the duel's two
// players' files linked together), which one save would overwrite with
// the other.
const HeldFile* AlreadyHeld(const struct stat& file) {
    for (const HeldFile& held : heldFiles) {
        if (held.device == file.st_dev && held.inode == file.st_ino) return &held;
    }
    return nullptr;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Lock: the advisory lock on a saved game. A file system that cannot lock
// at all does not stop the game.
SavedFileState Lock(int fd) {
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        return errno == EWOULDBLOCK ? SavedFileState::IN_USE : SavedFileState::READ;
    }
    return SavedFileState::READ;
}

bool ReadAll(int fd, std::string& text, std::string& reason) {
    char chunk[65536];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got == 0) return true;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Failed(reason, errno);
        text.append(chunk, static_cast<size_t>(got));
    }
}

// OpenPlainFile: the file at `path`, opened without ever blocking on a FIFO
// or a device, as long as it is a plain file; -1 otherwise.
int OpenPlainFile(const char* path, struct stat& file, SavedFileState& state, std::string& reason) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        state = errno == ENOENT ? SavedFileState::MISSING : SavedFileState::UNREADABLE;
        Failed(reason, errno);
        return -1;
    }
    state = SavedFileState::UNREADABLE;
    if (fstat(fd, &file) != 0) {
        Failed(reason, errno);
    } else if (S_ISDIR(file.st_mode)) {
        Failed(reason, EISDIR);
    } else if (!S_ISREG(file.st_mode)) {
        reason = "not a regular file";
    } else if (const HeldFile* held = AlreadyHeld(file)) {
        reason = "the same file as " + held->path;
    } else {
        state = SavedFileState::READ;
        return fd;
    }
    close(fd);
    return -1;
}

// OpenAndLock: the file locked by this game. A game that saved while this
// one waited for the lock replaced the file: then it is the new one, now
// at that name, that must be locked and read.
int OpenAndLock(const char* path, struct stat& file, SavedFileState& state, std::string& reason) {
    for (int attempt = 0; attempt < LINK_LIMIT; ++attempt) {
        const int fd = OpenPlainFile(path, file, state, reason);
        if (fd < 0) return -1;
        state = Lock(fd);
        struct stat now;
        if (state == SavedFileState::READ && stat(path, &now) == 0 && SameFile(now, file)) return fd;
        close(fd);
        if (state == SavedFileState::IN_USE) return -1;
    }
    state = SavedFileState::IN_USE;
    return -1;
}

// NewFileMode: the permissions the player's files get: 0666 less the umask.
mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// KeepOwnerAndMode: a save keeps the owner, group and permissions of the
// file it replaces, as far as the player may give them; a file system that
// has no permissions to give (a memory stick) still takes the save.
void KeepOwnerAndMode(int fd, const std::string& target) {
    struct stat old;
    const bool replacing = stat(target.c_str(), &old) == 0;
    if (replacing && fchown(fd, old.st_uid, old.st_gid) != 0) {
        // another owner is not ours to give: the player owns his copy
    }
    if (fchmod(fd, replacing ? old.st_mode & 07777 : NewFileMode()) != 0) {
        // the file system keeps no permissions
    }
}

int Descriptor(const NewFile& file) { return static_cast<int>(file.handle); }

}  // namespace

bool PlatformWrite(const NewFile& file, const std::string& text, std::string& reason) {
    const int fd = Descriptor(file);
    const char* next = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t written = write(fd, next, left);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return Failed(reason, errno);
        if (written == 0) return Failed(reason, ENOSPC);
        next += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

bool PlatformSync(const NewFile& file, std::string& reason) {
    return fsync(Descriptor(file)) == 0 || Failed(reason, errno);
}

bool PlatformClose(const NewFile& file, std::string& reason) {
    return close(Descriptor(file)) == 0 || Failed(reason, errno);
}

SavedFileState PlatformReadSavedFile(const char* path, std::string& text, std::string& reason) {
    struct stat file;
    SavedFileState state;
    const int fd = OpenAndLock(path, file, state, reason);
    if (fd < 0) return state;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    text.clear();
    if (!ReadAll(fd, text, reason)) {
        close(fd);
        return SavedFileState::UNREADABLE;
    }
    heldFiles.push_back({path, fd, file.st_dev, file.st_ino});
    return SavedFileState::READ;
}

void PlatformReleaseSavedFiles() {
    for (const HeldFile& held : heldFiles) close(held.fd);
    heldFiles.clear();
}

bool PlatformSaveTarget(const std::string& path, std::string& target, std::string& reason) {
    target = path;
    for (int links = 0; links < LINK_LIMIT; ++links) {
        struct stat entry;
        if (lstat(target.c_str(), &entry) != 0) return errno == ENOENT || Failed(reason, errno);
        if (!S_ISLNK(entry.st_mode)) return true;
        std::vector<char> link(static_cast<size_t>(entry.st_size > 0 ? entry.st_size : PATH_MAX) + 1);
        const ssize_t length = readlink(target.c_str(), link.data(), link.size() - 1);
        if (length < 0) return Failed(reason, errno);
        const std::string pointsTo(link.data(), static_cast<size_t>(length));
        target = pointsTo[0] == '/' || target.find('/') == std::string::npos
                     ? pointsTo
                     : FolderOf(target) + "/" + pointsTo;
    }
    return Failed(reason, ELOOP);
}

bool PlatformCreateBeside(const std::string& target, NewFile& file, std::string& reason) {
    file.name = target + ".XXXXXX.tmp";
    const int fd = mkostemps(&file.name[0], 4, O_CLOEXEC);
    if (fd < 0) return Failed(reason, errno);
    KeepOwnerAndMode(fd, target);
    file.handle = fd;
    return true;
}

bool PlatformRenameOver(const std::string& temporary, const std::string& target, std::string& reason) {
    return rename(temporary.c_str(), target.c_str()) == 0 || Failed(reason, errno);
}

void PlatformRemoveFile(const std::string& path) { unlink(path.c_str()); }

void PlatformSyncFolder(const std::string& target) {
    const int folder = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    fsync(folder);
    close(folder);
}

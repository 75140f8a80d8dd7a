#include "toolkit/platform_files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

#include "toolkit/page_bridge_web.h"

// Saved games in the browser: a folder the page keeps in the browser's
// storage, read and replaced with the same steps as on a disk. The page's
// lock on each name keeps games in two tabs off one file, and the folder
// goes to storage when a new text is complete and again once every rename
// of a save is done, so that the duel's two files arrive there together.

namespace {

// A new text written beside its file, not yet renamed over it or removed.
struct PendingFile {
    std::string name;
    std::string target;
};
std::vector<PendingFile> pendingFiles;

bool Failed(std::string& reason, int error) {
    reason = std::strerror(error);
    return false;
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

// ReadPlainFile: the whole text at `path`, as long as it is a plain file.
SavedFileState ReadPlainFile(const char* path, std::string& text, std::string& reason) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Failed(reason, errno);
        return errno == ENOENT ? SavedFileState::MISSING : SavedFileState::UNREADABLE;
    }
    struct stat file;
    bool read = false;
    if (fstat(fd, &file) != 0) {
        Failed(reason, errno);
    } else if (S_ISDIR(file.st_mode)) {
        Failed(reason, EISDIR);
    } else if (!S_ISREG(file.st_mode)) {
        reason = "not a regular file";
    } else {
        text.clear();
        read = ReadAll(fd, text, reason);
    }
    close(fd);
    return read ? SavedFileState::READ : SavedFileState::UNREADABLE;
}

// StoreWhenNothingPending: the folder to storage, unless another file of
// the same save still waits for its rename; then that one's rename takes
// both to storage at once.
void StoreWhenNothingPending() {
    std::string reason;
    if (pendingFiles.empty()) PageStoreSavedFiles(reason);
}

void ForgetPending(const std::string& name) {
    pendingFiles.erase(std::remove_if(pendingFiles.begin(), pendingFiles.end(),
                                      [&name](const PendingFile& file) { return file.name == name; }),
                       pendingFiles.end());
}

// DateAfterReplaced: storage keeps a file again only when its date has
// changed, so a new text is dated after the file it replaces, even within
// the same millisecond or under a clock that stands still.
void DateAfterReplaced(int fd, const std::string& target) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    struct stat old;
    if (stat(target.c_str(), &old) == 0) {
        const long long oldMs = old.st_mtim.tv_sec * 1000LL + old.st_mtim.tv_nsec / 1000000;
        const long long nowMs = now.tv_sec * 1000LL + now.tv_nsec / 1000000;
        if (nowMs <= oldMs) {
            now.tv_sec = static_cast<time_t>((oldMs + 1) / 1000);
            now.tv_nsec = static_cast<long>((oldMs + 1) % 1000) * 1000000L;
        }
    }
    const struct timespec times[2] = {now, now};
    futimens(fd, times);
}

const std::string* TargetOf(const NewFile& file) {
    for (const PendingFile& pending : pendingFiles) {
        if (pending.name == file.name) return &pending.target;
    }
    return nullptr;
}

int Descriptor(const NewFile& file) { return static_cast<int>(file.handle); }

}  // namespace

SavedFileState PlatformReadSavedFile(const char* path, std::string& text, std::string& reason) {
    // The name is held even while no file has it, so that a second tab
    // never starts a roster of its own that the first would overwrite.
    if (!PageHoldSavedFile(path)) return SavedFileState::IN_USE;
    return ReadPlainFile(path, text, reason);
}

void PlatformReleaseSavedFiles() { PageReleaseSavedFiles(); }

bool PlatformSaveTarget(const std::string& path, std::string& target, std::string&) {
    target = path;  // the page's folder holds no links
    return true;
}

bool PlatformCreateBeside(const std::string& target, NewFile& file, std::string& reason) {
    file.name = target + ".XXXXXX.tmp";
    const int fd = mkostemps(&file.name[0], 4, O_CLOEXEC);
    if (fd < 0) return Failed(reason, errno);
    file.handle = fd;
    pendingFiles.push_back({file.name, target});
    return true;
}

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
    if (fsync(Descriptor(file)) != 0) return Failed(reason, errno);
    if (const std::string* target = TargetOf(file)) DateAfterReplaced(Descriptor(file), *target);
    return PageStoreSavedFiles(reason);  // a browser that refuses storage fails the save here
}

bool PlatformClose(const NewFile& file, std::string& reason) {
    return close(Descriptor(file)) == 0 || Failed(reason, errno);
}

bool PlatformRenameOver(const std::string& temporary, const std::string& target, std::string& reason) {
    if (rename(temporary.c_str(), target.c_str()) != 0) return Failed(reason, errno);
    ForgetPending(temporary);
    return true;
}

void PlatformRemoveFile(const std::string& path) {
    unlink(path.c_str());
    ForgetPending(path);
    StoreWhenNothingPending();
}

void PlatformSyncFolder(const std::string&) { StoreWhenNothingPending(); }

// Preloaded into the real games by the fault tests, so that a test can make
// any step of a save fail, or end the game there, and see what the next
// game finds. The steps watched are the calls that change the game's files:
// creating one, locking, writing, syncing, giving owner and permissions,
// renaming, linking and removing. Calls on anything but plain files and
// folders (the screen, the keyboard) are not watched.
//
// THALORIAN_FAULT_AT2, THALORIAN_FAULT2: a second call to act at, and how.
// THALORIAN_FAULT_TRACE=FILE  appends one line per watched call: its number
//                             from 1, its name and what it was called on.
// THALORIAN_FAULT_AT=N        the watched call to act at, with
// THALORIAN_FAULT=ACTION      one of:
//   EIO, ENOSPC, EDQUOT, EACCES, EINVAL  the call fails so, and does nothing
//                                (EINVAL: as on a file system without it);
//   KILL                         the game is killed before the call;
//   HUP                          a hang-up comes just before the call,
//                                which then goes on if the game lives;
//   PLANT                        (a creation) another file is made first at
//                                the name, "planted\n" in it;
//   RENAME:FROM:TO               another program renames FROM over TO
//                                first (names in the game's folder);
//   DEVICE                       from this call on, a name's file is
//                                reported on another device than its open
//                                file, as if the name led elsewhere.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int watchedCalls = 0;       // watched calls so far
bool otherDevice = false;   // DEVICE has acted

template <typename Function>
Function Real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// IsGamesFile: a plain file or a folder, not the screen or the keyboard.
bool IsGamesFile(int fd) {
    struct stat file;
    return fstat(fd, &file) == 0 && (S_ISREG(file.st_mode) || S_ISDIR(file.st_mode));
}

const char* WhatIs(int fd) {
    struct stat file;
    return fstat(fd, &file) == 0 && S_ISDIR(file.st_mode) ? "folder" : "file";
}

void Trace(const char* call, const char* detail) {
    const char* trace = getenv("THALORIAN_FAULT_TRACE");
    if (trace == nullptr) return;
    const int fd = open(trace, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    char line[600];
    const int length = snprintf(line, sizeof line, "%d %s %s\n", watchedCalls, call, detail);
    if (length > 0) {
        const ssize_t written = Real<ssize_t (*)(int, const void*, size_t)>("write")(fd, line, length);
        (void)written;
    }
    close(fd);
}

struct Error {
    const char* name;
    int number;
};
const Error ERRORS[] = {{"EIO", EIO}, {"ENOSPC", ENOSPC}, {"EDQUOT", EDQUOT}, {"EACCES", EACCES}, {"EINVAL", EINVAL}};

void Plant(int folder, const char* name) {
    const int fd = openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const ssize_t written = Real<ssize_t (*)(int, const void*, size_t)>("write")(fd, "planted\n", 8);
    (void)written;
    close(fd);
}

// ActionAt: what the test asked for at this call, if anything.
const char* ActionAt() {
    const char* const asked[][2] = {{"THALORIAN_FAULT_AT", "THALORIAN_FAULT"},
                                    {"THALORIAN_FAULT_AT2", "THALORIAN_FAULT2"}};
    for (const auto& pair : asked) {
        const char* at = getenv(pair[0]);
        const char* action = getenv(pair[1]);
        if (at != nullptr && action != nullptr && atoi(at) == watchedCalls) return action;
    }
    return nullptr;
}

void RenameFirst(const char* names) {
    char from[512];
    snprintf(from, sizeof from, "%s", names);
    char* to = strchr(from, ':');
    if (to == nullptr) return;
    *to++ = '\0';
    Real<int (*)(int, const char*, int, const char*)>("renameat")(AT_FDCWD, from, AT_FDCWD, to);
}

// Watch: one more watched call; 0 when it is to go on, else the errno it
// fails with.
int Watch(const char* call, const char* detail, int folder = AT_FDCWD, const char* name = nullptr) {
    ++watchedCalls;
    Trace(call, detail);
    const char* action = ActionAt();
    if (action == nullptr) return 0;
    for (const Error& error : ERRORS) {
        if (strcmp(action, error.name) == 0) return error.number;
    }
    if (strcmp(action, "KILL") == 0) raise(SIGKILL);
    if (strcmp(action, "HUP") == 0) raise(SIGHUP);
    if (strcmp(action, "PLANT") == 0 && name != nullptr) Plant(folder, name);
    if (strcmp(action, "DEVICE") == 0) otherDevice = true;
    if (strncmp(action, "RENAME:", 7) == 0) RenameFirst(action + 7);
    return 0;
}

int Fail(int error) {
    errno = error;
    return -1;
}

}  // namespace

extern "C" int openat(int folder, const char* name, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list more;
        va_start(more, flags);
        mode = static_cast<mode_t>(va_arg(more, int));
        va_end(more);
    }
    if ((flags & O_CREAT) != 0) {
        if (const int error = Watch("create", name, folder, name)) return Fail(error);
    }
    return Real<int (*)(int, const char*, int, ...)>("openat")(folder, name, flags, mode);
}

extern "C" int flock(int fd, int operation) {
    if (IsGamesFile(fd) && (operation & LOCK_EX)) {
        if (const int error = Watch("lock", WhatIs(fd))) return Fail(error);
    }
    return Real<int (*)(int, int)>("flock")(fd, operation);
}

extern "C" ssize_t write(int fd, const void* bytes, size_t size) {
    if (fd > STDERR_FILENO && IsGamesFile(fd)) {
        if (const int error = Watch("write", WhatIs(fd))) return Fail(error);
    }
    return Real<ssize_t (*)(int, const void*, size_t)>("write")(fd, bytes, size);
}

extern "C" int fsync(int fd) {
    if (IsGamesFile(fd)) {
        if (const int error = Watch("fsync", WhatIs(fd))) return Fail(error);
    }
    return Real<int (*)(int)>("fsync")(fd);
}

extern "C" int fchown(int fd, uid_t owner, gid_t group) {
    if (const int error = Watch("fchown", WhatIs(fd))) return Fail(error);
    return Real<int (*)(int, uid_t, gid_t)>("fchown")(fd, owner, group);
}

extern "C" int fchmod(int fd, mode_t mode) {
    if (const int error = Watch("fchmod", WhatIs(fd))) return Fail(error);
    return Real<int (*)(int, mode_t)>("fchmod")(fd, mode);
}

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    if (const int error = Watch("rename", to)) return Fail(error);
    return Real<int (*)(int, const char*, int, const char*)>("renameat")(fromFolder, from, toFolder, to);
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) {
    if (const int error = Watch("rename", to)) return Fail(error);
    return Real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2")(fromFolder, from, toFolder,
                                                                                       to, flags);
}

extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    if (const int error = Watch("link", to)) return Fail(error);
    return Real<int (*)(int, const char*, int, const char*, int)>("linkat")(fromFolder, from, toFolder, to, flags);
}

extern "C" int unlinkat(int folder, const char* name, int flags) {
    if (const int error = Watch("unlink", name)) return Fail(error);
    return Real<int (*)(int, const char*, int)>("unlinkat")(folder, name, flags);
}

extern "C" int fstatat(int folder, const char* name, struct stat* entry, int flags) {
    const int result = Real<int (*)(int, const char*, struct stat*, int)>("fstatat")(folder, name, entry, flags);
    if (result == 0 && otherDevice) entry->st_dev ^= 1;
    return result;
}

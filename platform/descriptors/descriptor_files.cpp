/*
 * Turns POSIX descriptor calls into small steps returning a bool or an errno value, with Failed
 * putting the system's words in the reason. Reads and writes loop until done and retry on EINTR;
 * identity checks compare device and inode; every rename stays within one open folder descriptor.
 */
#include "platform/descriptors/descriptor_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "toolkit/file_system.h"

namespace {

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

bool Failed(std::string& reason, int error) {
    reason = std::strerror(error);
    return false;
}

bool ReadDescriptor(int fd, std::string& text, size_t limit, std::string& reason) {
    char chunk[65536];
    const size_t start = text.size();
    // At most limit+1 bytes past start are read: with limit 10 the loop stops after 11, so a
    // caller sees the file was too long.
    while (text.size() - start <= limit) {
        const size_t wanted = std::min(sizeof chunk, limit + 1 - (text.size() - start));
        const ssize_t got = read(fd, chunk, wanted);
        if (got == 0) return true;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Failed(reason, errno);
        text.append(chunk, static_cast<size_t>(got));
    }
    return true;
}

bool WriteDescriptor(int fd, const std::string& text, std::string& reason) {
    const char* next = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t written = write(fd, next, left);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return Failed(reason, errno);
        // A write of zero bytes would loop forever, so it counts as a full disk.
        if (written == 0) return Failed(reason, ENOSPC);
        next += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

bool NameLeadsTo(int folder, const std::string& name, int fd) {
    struct stat entry, open;
    return fstatat(folder, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 && fstat(fd, &open) == 0 &&
           S_ISREG(entry.st_mode) && SameFile(entry, open);
}

int OpenPlainFileAt(int folder, const std::string& name, int flags, int& error, std::string& reason) {
    const int fd = openat(folder, name.c_str(), flags);
    struct stat file;
    // error ends as the errno of openat or fstat, EISDIR for a folder, or 0; 0 with a non-regular
    // file such as a FIFO gives NOT_A_PLAIN_FILE.
    error = fd < 0 ? errno : fstat(fd, &file) != 0 ? errno : S_ISDIR(file.st_mode) ? EISDIR : 0;
    if (fd >= 0 && error == 0 && S_ISREG(file.st_mode)) return fd;
    if (error != 0) Failed(reason, error);
    else Told(reason, Trouble::NOT_A_PLAIN_FILE);
    if (fd >= 0) close(fd);
    return -1;
}

bool SameOpenFile(int a, int b) {
    struct stat first, second;
    return fstat(a, &first) == 0 && fstat(b, &second) == 0 && SameFile(first, second);
}

int RenameOver(int folder, const std::string& from, const std::string& to) {
    return renameat(folder, from.c_str(), folder, to.c_str()) == 0 ? 0 : errno;
}

int RenameWithoutReplacing(int folder, const std::string& from, const std::string& to) {
    int error = 0;
#ifdef RENAME_NOREPLACE
    if (renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    error = errno;
#endif
    // Without renameat2 error stays 0 and the link path runs; EINVAL and ENOSYS mean the flag is
    // unsupported and fall back too.
    if (error != 0 && error != EINVAL && error != ENOSYS) return error;
    if (linkat(folder, from.c_str(), folder, to.c_str(), 0) == 0) {
        unlinkat(folder, from.c_str(), 0);
        return 0;
    }
    error = errno;
    if (error == EEXIST) return EEXIST;
    struct stat entry;  // nor links: the best it allows
    // When links fail as well, an existing name is refused by checking it before renaming over.
    if (fstatat(folder, to.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
    return RenameOver(folder, from, to);
}

bool Synced(int folder, std::string& reason) {
    // EINVAL, EBADF (as for an O_PATH folder) and ENOTSUP mean the folder cannot be synced, and
    // count as success.
    if (fsync(folder) == 0 || errno == EINVAL || errno == EBADF || errno == ENOTSUP) return true;
    return Failed(reason, errno);
}

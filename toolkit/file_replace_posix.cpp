/*
 * Replaces a file's contents whole: the text goes to a temporary path, written, synced and closed,
 * then renamed over the file, and the folder is synced. Any failed step removes the temporary file
 * and returns false; ReplaceStepFails can make each step fail.
 */
#include "toolkit/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

bool WriteAll(int fd, const std::string& contents) {
    if (ReplaceStepFails(ReplaceStep::WRITE)) return false;
    const char* next = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = write(fd, next, left);
        // An interrupted write is tried again; any other zero or negative count fails the save.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        // A short write moves on past what was written and sends the rest.
        next += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// FolderOf: the folder that holds `path`, whose entry the rename changes.
std::string FolderOf(const char* path) {
    const std::string whole(path);
    const size_t slash = whole.rfind('/');
    // For example, "a/b/c" gives "a/b", "/c" gives "/", and "c" gives ".".
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : whole.substr(0, slash);
}

// SyncFolder: make the rename itself survive a power cut.
void SyncFolder(const char* path) {
    const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    // A folder that cannot be opened is not synced; the rename has still happened.
    if (folder < 0) return;
    fsync(folder);
    close(folder);
}

bool WriteTemporary(const std::string& temporary, const std::string& contents) {
    if (ReplaceStepFails(ReplaceStep::OPEN)) return false;
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, contents);
    ok = ok && !ReplaceStepFails(ReplaceStep::SYNC) && fsync(fd) == 0;
    // Closed even after a failed write, so the descriptor is not left open.
    const bool closed = close(fd) == 0 && !ReplaceStepFails(ReplaceStep::CLOSE);
    return ok && closed;
}

}  // namespace

bool ReplaceFileContents(const char* path, const std::string& contents) {
    const std::string temporary = TemporaryPathFor(path);
    const bool replaced = WriteTemporary(temporary, contents) &&
                          !ReplaceStepFails(ReplaceStep::RENAME) &&
                          std::rename(temporary.c_str(), path) == 0;
    if (!replaced) {
        std::remove(temporary.c_str());
        return false;
    }
    SyncFolder(path);
    return true;
}

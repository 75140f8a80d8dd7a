/*
 * Replaces a file's contents on Windows: the text is written to a temporary path with stdio,
 * committed to disk, then moved over the file with write-through. On any failure the temporary
 * file is removed.
 */
#include "toolkit/file_replace.h"

#include <io.h>
#include <windows.h>

#include <cstdio>

namespace {

bool WriteTemporary(const std::string& temporary, const std::string& contents) {
    if (ReplaceStepFails(ReplaceStep::OPEN)) return false;
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = !ReplaceStepFails(ReplaceStep::WRITE) &&
              std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    // fflush hands the stdio buffer to the system before _commit puts it on the disk.
    ok = ok && std::fflush(file) == 0 && !ReplaceStepFails(ReplaceStep::SYNC) &&
         _commit(_fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0 && !ReplaceStepFails(ReplaceStep::CLOSE);
    return ok && closed;
}

}  // namespace

bool ReplaceFileContents(const char* path, const std::string& contents) {
    const std::string temporary = TemporaryPathFor(path);
    const bool replaced =
        WriteTemporary(temporary, contents) && !ReplaceStepFails(ReplaceStep::RENAME) &&
        MoveFileExA(temporary.c_str(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    // Removed also when the move failed after a complete write.
    if (!replaced) std::remove(temporary.c_str());
    return replaced;
}

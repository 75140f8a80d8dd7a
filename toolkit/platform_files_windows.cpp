#include "toolkit/platform_files.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>


namespace {

// A saved game's file this game holds locked: its handle stays open until
// the program ends, when the lock goes with it, so that even a crash leaves
// no lock.
struct HeldFile {
    std::string path;
    HANDLE handle;
    DWORD volume;
    DWORD indexHigh;
    DWORD indexLow;
};
std::vector<HeldFile> heldFiles;

// The locked byte lies far beyond any roster's end, so that the lock keeps
// other games out without keeping anyone from reading the file.
const DWORD LOCK_OFFSET_HIGH = 0x7FFFFFFF;

bool Failed(std::string& reason, DWORD error) {
    char text[512];
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                        0, text, sizeof text, nullptr);
    reason.assign(text, length);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.')) {
        reason.pop_back();
    }
    if (reason.empty()) reason = "error " + std::to_string(error);
    return false;
}

bool Missing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// FindHeld: the held file that is this one, or the end of the list.
std::vector<HeldFile>::iterator FindHeld(const BY_HANDLE_FILE_INFORMATION& file) {
    auto held = heldFiles.begin();
    while (held != heldFiles.end() && !(held->volume == file.dwVolumeSerialNumber &&
                                        held->indexHigh == file.nFileIndexHigh &&
                                        held->indexLow == file.nFileIndexLow)) {
        ++held;
    }
    return held;
}

// Lock: the lock on a saved game. A file system that cannot lock at all
// does not stop the game.
SavedFileState Lock(HANDLE file) {
    OVERLAPPED where = {};
    where.OffsetHigh = LOCK_OFFSET_HIGH;
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where)) {
        return SavedFileState::READ;
    }
    const DWORD error = GetLastError();
    return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? SavedFileState::IN_USE
                                                                     : SavedFileState::READ;
}

bool ReadAll(HANDLE file, std::string& text, std::string& reason) {
    char chunk[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, chunk, sizeof chunk, &got, nullptr)) return Failed(reason, GetLastError());
        if (got == 0) return true;
        text.append(chunk, got);
    }
}

// CheckPlainFile: READ when the open file is a plain file this game does
// not hold already under another name.
SavedFileState CheckPlainFile(HANDLE file, BY_HANDLE_FILE_INFORMATION& info, std::string& reason) {
    if (GetFileType(file) != FILE_TYPE_DISK) {
        reason = "not a regular file";
    } else if (!GetFileInformationByHandle(file, &info)) {
        Failed(reason, GetLastError());
    } else if (FindHeld(info) != heldFiles.end()) {
        reason = "the same file as " + FindHeld(info)->path;
    } else {
        return SavedFileState::READ;
    }
    return SavedFileState::UNREADABLE;
}

// LetGoOf: a file this game holds cannot be replaced while its handle is
// open, so the save lets go of it just before the rename.
void LetGoOf(const std::string& target) {
    const HANDLE file = CreateFileA(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    if (!known) return;
    const auto held = FindHeld(info);
    if (held == heldFiles.end()) return;
    CloseHandle(held->handle);
    heldFiles.erase(held);
}

HANDLE Handle(const NewFile& file) { return reinterpret_cast<HANDLE>(file.handle); }


// CreateUnique: a new file beside the target with a name no one else uses.
HANDLE CreateUnique(const std::string& target, std::string& name) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        const unsigned mixed = static_cast<unsigned>(GetCurrentProcessId()) * 2654435761U +
                               static_cast<unsigned>(GetTickCount()) + counter++;
        std::snprintf(suffix, sizeof suffix, ".%06x.tmp", mixed & 0xFFFFFFU);
        name = target + suffix;
        const HANDLE file = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

}  // namespace

SavedFileState PlatformReadSavedFile(const char* path, std::string& text, std::string& reason) {
    const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        Failed(reason, error);
        return Missing(error) ? SavedFileState::MISSING : SavedFileState::UNREADABLE;
    }
    BY_HANDLE_FILE_INFORMATION info;
    SavedFileState state = CheckPlainFile(file, info, reason);
    if (state == SavedFileState::READ) state = Lock(file);
    text.clear();
    if (state == SavedFileState::READ && !ReadAll(file, text, reason)) state = SavedFileState::UNREADABLE;
    if (state != SavedFileState::READ) {
        CloseHandle(file);
        return state;
    }
    heldFiles.push_back({path, file, info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow});
    return SavedFileState::READ;
}

void PlatformReleaseSavedFiles() {
    for (const HeldFile& held : heldFiles) CloseHandle(held.handle);
    heldFiles.clear();
}

bool PlatformSaveTarget(const std::string& path, std::string& target, std::string& reason) {
    target = path;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
    // A linked save is saved where it lives.
    const HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return Missing(GetLastError()) || Failed(reason, GetLastError());
    char final[MAX_PATH * 4];
    const DWORD length = GetFinalPathNameByHandleA(file, final, sizeof final, FILE_NAME_NORMALIZED);
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (length == 0 || length >= sizeof final) return Failed(reason, error);
    target.assign(final, length);
    return true;
}

bool PlatformCreateBeside(const std::string& target, NewFile& file, std::string& reason) {
    const HANDLE created = CreateUnique(target, file.name);
    if (created == INVALID_HANDLE_VALUE) return Failed(reason, GetLastError());
    file.handle = reinterpret_cast<std::intptr_t>(created);
    return true;
}

bool PlatformWrite(const NewFile& file, const std::string& text, std::string& reason) {
    size_t done = 0;
    while (done < text.size()) {
        const DWORD part = static_cast<DWORD>(std::min<size_t>(text.size() - done, 1 << 20));
        DWORD written = 0;
        if (!WriteFile(Handle(file), text.data() + done, part, &written, nullptr)) {
            return Failed(reason, GetLastError());
        }
        if (written == 0) return Failed(reason, ERROR_DISK_FULL);
        done += written;
    }
    return true;
}

bool PlatformSync(const NewFile& file, std::string& reason) {
    return FlushFileBuffers(Handle(file)) || Failed(reason, GetLastError());
}

bool PlatformClose(const NewFile& file, std::string& reason) {
    return CloseHandle(Handle(file)) || Failed(reason, GetLastError());
}

bool PlatformRenameOver(const std::string& temporary, const std::string& target, std::string& reason) {
    LetGoOf(target);
    return MoveFileExA(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ||
           Failed(reason, GetLastError());
}

void PlatformRemoveFile(const std::string& path) { DeleteFileA(path.c_str()); }

// MOVEFILE_WRITE_THROUGH has already made the rename last.
void PlatformSyncFolder(const std::string&) {}

#include "toolkit/file_system.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "toolkit/save_names.h"

namespace {

// The locked byte lies far beyond any roster's end, so that the lock keeps
// other games out without keeping anyone from reading the file.
const DWORD LOCK_OFFSET_HIGH = 0x7FFFFFFF;
const DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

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

HANDLE Handle(SystemHandle handle) { return reinterpret_cast<HANDLE>(handle); }

void Close(SystemHandle& handle) {
    if (handle != NO_HANDLE) CloseHandle(Handle(handle));
    handle = NO_HANDLE;
}

std::string PathOf(const SavedFile& file, const std::string& name) {
    return file.folder.empty() ? name : file.folder + "\\" + name;
}

bool SameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

// WholePath: a folder from the root of its drive, for a duel's record.
std::string WholePath(const std::string& folder) {
    char whole[MAX_PATH * 4];
    const DWORD length = GetFullPathNameA(folder.empty() ? "." : folder.c_str(), sizeof whole, whole, nullptr);
    return length > 0 && length < sizeof whole ? std::string(whole, length) : folder;
}

// Locate: a linked save is saved where it lives: the link is followed now,
// once, and the save goes to that file.
void Locate(SavedFile& file, HANDLE opened) {
    std::string where = file.path;
    const DWORD attributes = GetFileAttributesA(file.path.c_str());
    char final[MAX_PATH * 4];
    if (opened != INVALID_HANDLE_VALUE && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        const DWORD length = GetFinalPathNameByHandleA(opened, final, sizeof final, FILE_NAME_NORMALIZED);
        if (length > 0 && length < sizeof final) where.assign(final, length);
    }
    const size_t slash = where.find_last_of("\\/");
    file.folder = slash == std::string::npos ? "" : where.substr(0, slash);
    file.name = slash == std::string::npos ? where : where.substr(slash + 1);
    file.folderPath = WholePath(file.folder);
}

// Lock: a file system that cannot lock at all does not stop the game.
bool LockedByAnother(HANDLE file) {
    OVERLAPPED where = {};
    where.OffsetHigh = LOCK_OFFSET_HIGH;
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where)) return false;
    const DWORD error = GetLastError();
    return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING;
}

// CheckPlainFile: READ when the open file is a plain file on a disk.
SavedFileState CheckPlainFile(HANDLE file, std::string& reason) {
    if (GetFileType(file) != FILE_TYPE_DISK) {
        Told(reason, Trouble::NOT_A_PLAIN_FILE);
        return SavedFileState::UNREADABLE;
    }
    return LockedByAnother(file) ? SavedFileState::IN_USE : SavedFileState::READ;
}

// Identify: what the name leads to now, without following a link; false
// when nothing is there.
bool Identify(const std::string& path, BY_HANDLE_FILE_INFORMATION& info, DWORD& error) {
    const HANDLE entry = CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, SHARE_ALL, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (entry == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return false;
    }
    const bool known = GetFileInformationByHandle(entry, &info);
    error = GetLastError();
    CloseHandle(entry);
    return known;
}

// IsLeftOver: a save in progress, or an earlier game's empty one, that is a
// plain file. One that a running game holds cannot be deleted, since it
// shares it with no one; what can go is a dead game's leftover. An earlier
// game kept a save aside under the same kind of name: that one stays.
bool IsLeftOver(const WIN32_FIND_DATAA& found, const std::string& name) {
    if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) return false;
    const bool empty = found.nFileSizeHigh == 0 && found.nFileSizeLow == 0;
    return IsInProgressNameFor(found.cFileName, name) || (empty && IsEarlierInProgressNameFor(found.cFileName, name));
}

void RemoveLeftOvers(const SavedFile& file) {
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA(PathOf(file, file.name + ".*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (IsLeftOver(found, file.name)) DeleteFileA(PathOf(file, found.cFileName).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

// CreateSaveNamed: the save's own file, shared with no one, so that no
// other game can delete it as a leftover while this one runs.
NameResult CreateSaveNamed(SavedFile& file, const std::string& name, std::string& reason) {
    const HANDLE created = CreateFileA(PathOf(file, name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) return NameResult::NAME_TAKEN;
    if (created == INVALID_HANDLE_VALUE) {
        Failed(reason, GetLastError());
        return NameResult::FAILED;
    }
    file.temporary = reinterpret_cast<SystemHandle>(created);
    file.temporaryName = name;
    return NameResult::DONE;
}

// ReadHandle: the rest of an open file, but never more than `limit` bytes
// and one more.
bool ReadHandle(HANDLE file, std::string& text, size_t limit, std::string& reason) {
    char chunk[65536];
    const size_t start = text.size();
    while (text.size() - start <= limit) {
        const DWORD wanted = static_cast<DWORD>(std::min(sizeof chunk, limit + 1 - (text.size() - start)));
        DWORD got = 0;
        if (!ReadFile(file, chunk, wanted, &got, nullptr)) return Failed(reason, GetLastError());
        if (got == 0) return true;
        text.append(chunk, got);
    }
    return true;
}

// WriteHandle: all of `text`, on the disk.
bool WriteHandle(HANDLE file, const std::string& text, std::string& reason) {
    size_t done = 0;
    while (done < text.size()) {
        const DWORD part = static_cast<DWORD>(std::min<size_t>(text.size() - done, 1 << 20));
        DWORD written = 0;
        if (!WriteFile(file, text.data() + done, part, &written, nullptr)) return Failed(reason, GetLastError());
        if (written == 0) return Failed(reason, ERROR_DISK_FULL);
        done += written;
    }
    return FlushFileBuffers(file) || Failed(reason, GetLastError());
}

bool AlreadyThere(DWORD error) { return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS; }

std::string RecordPath(const PairEntry& entry) { return entry.folderPath + "\\" + PairRecordNameFor(entry.name); }

// HoldNewFile: after a save, the file at the name is the game's own again.
void HoldNewFile(SavedFile& file) {
    const HANDLE opened = CreateFileA(PathOf(file, file.name).c_str(), GENERIC_READ, SHARE_ALL, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return;
    LockedByAnother(opened);
    file.file = reinterpret_cast<SystemHandle>(opened);
}

class WindowsFileSystem : public FileSystem {
public:
    SavedFileState Hold(SavedFile& file, std::string& reason) override {
        const HANDLE opened = CreateFileA(file.path.c_str(), GENERIC_READ, SHARE_ALL, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        const DWORD error = GetLastError();
        Locate(file, opened);
        if (opened == INVALID_HANDLE_VALUE) {
            Failed(reason, error);
            return Missing(error) ? SavedFileState::MISSING : SavedFileState::UNREADABLE;
        }
        const SavedFileState state = CheckPlainFile(opened, reason);
        if (state == SavedFileState::UNREADABLE) {
            CloseHandle(opened);
        } else {
            file.file = reinterpret_cast<SystemHandle>(opened);
        }
        return state;
    }

    bool ReadAll(const SavedFile& file, std::string& text, size_t limit, std::string& reason) override {
        return ReadHandle(Handle(file.file), text, limit, reason);
    }

    bool IsSameFile(const SavedFile& a, const SavedFile& b) override {
        BY_HANDLE_FILE_INFORMATION first, second;
        return a.file != NO_HANDLE && b.file != NO_HANDLE && GetFileInformationByHandle(Handle(a.file), &first) &&
               GetFileInformationByHandle(Handle(b.file), &second) && SameFile(first, second);
    }

    bool PrepareSave(SavedFile& file, std::string&) override {
        RemoveLeftOvers(file);
        return true;
    }

    NameResult CreateSave(SavedFile& file, const std::string& name, std::string& reason) override {
        return CreateSaveNamed(file, name, reason);
    }

    bool WriteSave(SavedFile& file, const std::string& text, std::string& reason) override {
        return WriteHandle(Handle(file.temporary), text, reason);
    }

    bool StillInPlace(const SavedFile& file, std::string& reason) override {
        BY_HANDLE_FILE_INFORMATION now, held;
        DWORD error = 0;
        const bool exists = Identify(PathOf(file, file.name), now, error) || !Missing(error);
        if (file.file == NO_HANDLE) return !exists || Told(reason, Trouble::MADE_MEANWHILE);
        return (exists && !(now.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
                GetFileInformationByHandle(Handle(file.file), &held) && SameFile(now, held)) ||
               Told(reason, Trouble::MOVED_MEANWHILE);
    }

    // PutSaveInPlace: a file the game holds open cannot be replaced, so the
    // save lets go of it just before the rename.
    bool PutSaveInPlace(SavedFile& file, std::string& reason) override {
        const bool replacing = file.file != NO_HANDLE;
        Close(file.temporary);
        const std::string from = PathOf(file, file.temporaryName), to = PathOf(file, file.name);
        Close(file.file);
        const DWORD how = MOVEFILE_WRITE_THROUGH | (replacing ? MOVEFILE_REPLACE_EXISTING : 0);
        if (!MoveFileExA(from.c_str(), to.c_str(), how)) {
            const DWORD error = GetLastError();
            return AlreadyThere(error) ? Told(reason, Trouble::MADE_MEANWHILE) : Failed(reason, error);
        }
        file.temporaryName.clear();
        HoldNewFile(file);
        return true;
    }

    // MOVEFILE_WRITE_THROUGH has already made the rename last.
    bool SyncFolder(const SavedFile&, std::string&) override { return true; }

    void DropSave(SavedFile& file) override {
        Close(file.temporary);
        if (!file.temporaryName.empty()) DeleteFileA(PathOf(file, file.temporaryName).c_str());
        file.temporaryName.clear();
    }

    // KeepSaveAs: a file open without sharing cannot be renamed, so the save
    // lets go of its own file first.
    NameResult KeepSaveAs(SavedFile& file, const std::string& keptName, std::string& reason) override {
        Close(file.temporary);
        if (!MoveFileExA(PathOf(file, file.temporaryName).c_str(), PathOf(file, keptName).c_str(),
                         MOVEFILE_WRITE_THROUGH)) {
            const DWORD error = GetLastError();
            if (AlreadyThere(error)) return NameResult::NAME_TAKEN;
            Failed(reason, error);
            return NameResult::FAILED;
        }
        file.temporaryName.clear();
        return NameResult::DONE;
    }

    void LeaveSave(SavedFile& file) override {
        Close(file.temporary);
        file.temporaryName.clear();
    }

    void LetGo(SavedFile& file) override {
        DropSave(file);
        Close(file.record);
        Close(file.file);
    }

    // WritePairRecord: shared for deleting, so that the game itself can
    // remove it once both files are saved; locked as a roster is.
    bool WritePairRecord(SavedFile& file, const std::string& text, std::string& reason) override {
        const HANDLE record = CreateFileA(PathOf(file, PairRecordNameFor(file.name)).c_str(), GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (record == INVALID_HANDLE_VALUE) return Failed(reason, GetLastError());
        file.record = reinterpret_cast<SystemHandle>(record);
        LockedByAnother(record);
        return WriteHandle(record, text, reason);
    }

    RecordState ReadPairRecord(const PairEntry& entry, std::string& text, std::string& reason) override {
        const HANDLE record = CreateFileA(RecordPath(entry).c_str(), GENERIC_READ, SHARE_ALL, nullptr, OPEN_EXISTING,
                                          FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (record == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (Missing(error)) return RecordState::NONE;
            Failed(reason, error);
            return RecordState::UNREADABLE;
        }
        BY_HANDLE_FILE_INFORMATION info;
        RecordState state = RecordState::FOUND;
        if (!GetFileInformationByHandle(record, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
            state = RecordState::FOREIGN;
        } else if (LockedByAnother(record)) {
            state = RecordState::IN_USE;
        } else if (!ReadHandle(record, text, LONGEST_PAIR_RECORD, reason)) {
            state = RecordState::UNREADABLE;
        }
        CloseHandle(record);
        return state;
    }

    bool FinishPairSave(const PairEntry& entry, std::string& reason) override {
        const std::string from = entry.folderPath + "\\" + entry.temporaryName;
        const std::string to = entry.folderPath + "\\" + entry.name;
        if (GetFileAttributesA(from.c_str()) == INVALID_FILE_ATTRIBUTES) {
            return Missing(GetLastError()) || Failed(reason, GetLastError());  // it took its name before
        }
        const DWORD how = MOVEFILE_WRITE_THROUGH | (entry.replaces ? MOVEFILE_REPLACE_EXISTING : 0);
        return MoveFileExA(from.c_str(), to.c_str(), how) || Failed(reason, GetLastError());
    }

    bool RemovePairRecord(const PairEntry& entry, std::string& reason) override {
        return DeleteFileA(RecordPath(entry).c_str()) || Missing(GetLastError()) || Failed(reason, GetLastError());
    }

    // PlayerFolder: in the player's roaming application data, as Windows
    // programs keep theirs.
    bool PlayerFolder(const std::string& game, std::string& folder, std::string& reason) override {
        const char* data = std::getenv("APPDATA");
        if (data == nullptr || data[0] == '\0') {
            return Told(reason, Trouble::NO_DATA_FOLDER, "application data folder (APPDATA)");
        }
        folder = std::string(data) + "\\" + game;
        return CreateDirectoryA(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS ||
               Failed(reason, GetLastError());
    }
};

}  // namespace

FileSystem& SystemFileSystem() {
    static WindowsFileSystem files;
    return files;
}

#include "toolkit/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "platform/descriptors/descriptor_file_system.h"
#include "platform/descriptors/descriptor_files.h"
#include "toolkit/deadly_signals.h"
#include "toolkit/save_names.h"

namespace {

const int LINK_LIMIT = 40;      // links followed before a loop is assumed
const int SWAP_LIMIT = 40;      // files swapped under the game while it opens one, before it gives up
const mode_t OWNER_ALONE = 0600;

// The saves' own files not yet put in place: what a game that dies of a
// signal removes on its way out. Plain data, since a signal handler reads it.
struct UnusedSave {
    volatile sig_atomic_t used;
    int folder;
    char name[NAME_MAX + 1];
};
UnusedSave unusedSaves[4];

void RemoveUnusedSavesAtOnce() {
    for (UnusedSave& save : unusedSaves) {
        if (save.used) unlinkat(save.folder, save.name, 0);
    }
}

void NoteUnusedSave(int folder, const std::string& name) {
    AtDeadlySignal(RemoveUnusedSavesAtOnce);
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

// FolderOf: the folder part of a path, "" for the current folder.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// UserName: who a file belongs to, as the player knows him.
std::string UserName(uid_t user) {
    const struct passwd* entry = getpwuid(user);
    return entry != nullptr ? entry->pw_name : "user " + std::to_string(user);
}

// IsSharedFolder: a folder anyone may write in, where only the sticky bit
// keeps one user from renaming another's files.
bool IsSharedFolder(const struct stat& folder) { return (folder.st_mode & S_IWOTH) != 0; }

// MayFollow: in a shared folder with the sticky bit, a link is followed only
// when it belongs to the player or to the folder's owner, as the system
// itself follows links there: another user's link would make the game
// write where that user chose.
bool MayFollow(const std::string& link, const struct stat& entry, std::string& reason) {
    const std::string folder = FolderOf(link);
    struct stat holder;
    if (stat(folder.empty() ? "." : folder.c_str(), &holder) != 0) return true;
    if (!IsSharedFolder(holder) || !(holder.st_mode & S_ISVTX)) return true;
    if (entry.st_uid == geteuid() || entry.st_uid == holder.st_uid) return true;
    return Told(reason, Trouble::FOREIGN_LINK, link, UserName(entry.st_uid));
}

// FollowLinks: where a path leads once every link at its end is followed,
// as the system would follow them, so that the save goes where the file
// really lives and the link stays.
bool FollowLinks(const std::string& path, std::string& target, std::string& reason) {
    target = path;
    for (int links = 0; links < LINK_LIMIT; ++links) {
        struct stat entry;
        if (lstat(target.c_str(), &entry) != 0) return errno == ENOENT || Failed(reason, errno);
        if (!S_ISLNK(entry.st_mode)) return true;
        if (!MayFollow(target, entry, reason)) return false;
        std::vector<char> link(static_cast<size_t>(entry.st_size > 0 ? entry.st_size : PATH_MAX) + 1);
        const ssize_t length = readlink(target.c_str(), link.data(), link.size() - 1);
        if (length < 0) return Failed(reason, errno);
        const std::string pointsTo(link.data(), static_cast<size_t>(length));
        const std::string folder = FolderOf(target);
        target = pointsTo[0] == '/' || folder.empty() ? pointsTo : folder + "/" + pointsTo;
    }
    return Failed(reason, ELOOP);
}

// LeadsToSpecialFile: the path, as the system follows it, reaches something
// other than a plain file: a terminal, a pipe (/dev/stdin), a socket, a
// folder. Such links cannot always be followed by their text.
bool LeadsToSpecialFile(const std::string& path, std::string& reason) {
    struct stat entry;
    if (stat(path.c_str(), &entry) != 0 || S_ISREG(entry.st_mode)) return false;
    if (S_ISDIR(entry.st_mode)) return !Failed(reason, EISDIR);
    return !Told(reason, Trouble::NOT_A_PLAIN_FILE);
}

// OpenFolderAt: a folder by its path, kept open so that the save creates,
// checks and renames in that very folder. A folder the player may enter
// but not list still takes a save.
int OpenFolderAt(const char* folder) {
    int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#ifdef O_PATH
    if (fd < 0 && errno == EACCES) fd = open(folder, O_PATH | O_DIRECTORY | O_CLOEXEC);
#endif
    return fd;
}

bool OpenFolder(SavedFile& file, std::string& reason) {
    const char* folder = file.folder.empty() ? "." : file.folder.c_str();
    const int fd = OpenFolderAt(folder);
    if (fd < 0) {
        const int error = errno;
        Failed(reason, error);
        errno = error;
        return false;
    }
    file.folderHandle = fd;
    char* whole = realpath(folder, nullptr);
    file.folderPath = whole != nullptr ? whole : folder;
    free(whole);
    return true;
}

// Locate: the file's folder and name, links followed.
bool Locate(SavedFile& file, std::string& reason) {
    std::string target;
    if (LeadsToSpecialFile(file.path, reason) || !FollowLinks(file.path, target, reason)) return false;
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

// RemoveIfLeftOver: a save's file that no running game holds is what a
// dead game left; one that a game holds is still in use. A second name of
// the very file this game holds is what a save without renames left.
void RemoveIfLeftOver(int folder, const std::string& entry, bool onlyIfEmpty, SystemHandle held) {
    const int fd = openat(folder, entry.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return;
    struct stat file;
    const bool plain = fstat(fd, &file) == 0 && S_ISREG(file.st_mode) && (!onlyIfEmpty || file.st_size == 0);
    const bool secondName = held != NO_HANDLE && SameOpenFile(fd, Fd(held));
    if (plain && (secondName || flock(fd, LOCK_EX | LOCK_NB) == 0) && NameLeadsTo(folder, entry, fd)) {
        unlinkat(folder, entry.c_str(), 0);
    }
    close(fd);
}

// RemoveLeftOvers: the saves in progress of dead games; of earlier games'
// files, only the empty ones, since those games kept a save aside under
// the same kind of name.
void RemoveLeftOvers(const SavedFile& file) {
    const int listing = openat(Fd(file.folderHandle), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* folder = fdopendir(listing);
    if (folder == nullptr) {
        close(listing);
        return;
    }
    std::vector<std::string> leftOvers, earlier;
    while (const struct dirent* entry = readdir(folder)) {
        if (IsInProgressNameFor(entry->d_name, file.name)) leftOvers.push_back(entry->d_name);
        if (IsEarlierInProgressNameFor(entry->d_name, file.name)) earlier.push_back(entry->d_name);
    }
    closedir(folder);
    for (const std::string& entry : leftOvers) RemoveIfLeftOver(Fd(file.folderHandle), entry, false, file.file);
    for (const std::string& entry : earlier) RemoveIfLeftOver(Fd(file.folderHandle), entry, true, NO_HANDLE);
}

// MayReplace: in a folder anyone may write, a save would be a race with
// every other user: without the sticky bit anyone may rename anything
// there; with it, only the owner of a file, or of the folder, may rename
// over it.
bool MayReplace(const SavedFile& file, std::string& reason) {
    struct stat folder, held;
    if (fstat(Fd(file.folderHandle), &folder) != 0 || !IsSharedFolder(folder)) return true;
    if (!(folder.st_mode & S_ISVTX)) return Told(reason, Trouble::FOLDER_ANYONE_MAY_CHANGE);
    if (file.file == NO_HANDLE || geteuid() == 0 || fstat(Fd(file.file), &held) != 0) return true;
    if (held.st_uid == geteuid() || folder.st_uid == geteuid()) return true;
    return Told(reason, Trouble::ANOTHER_USERS_FILE);
}

// CreateSaveNamed: the save's own file, created exclusively (never through a
// link), for the player alone until it takes the roster's name, and locked
// before it counts as made, so that no other game takes it for a dead
// game's leftover: one taken so before the lock was had is tried again
// under another name.
NameResult CreateSaveNamed(SavedFile& file, const std::string& name, std::string& reason) {
    const int folder = Fd(file.folderHandle);
    const int fd = openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, OWNER_ALONE);
    if (fd < 0 && errno == EEXIST) return NameResult::NAME_TAKEN;
    if (fd < 0) {
        Failed(reason, errno);
        return NameResult::FAILED;
    }
    if (LockedByAnother(fd) || !NameLeadsTo(folder, name, fd)) {
        close(fd);
        return NameResult::NAME_TAKEN;
    }
    file.temporary = fd;
    file.temporaryName = name;
    NoteUnusedSave(folder, name);
    return NameResult::DONE;
}

// UsualMode: the permissions a new file of the player gets.
mode_t UsualMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// GiveRostersOwnerAndMode: just before it takes the roster's name, the save
// gets the owner, group and permissions of the file it replaces, as far as
// the player may give them, or a new file's usual permissions: a player
// who may not give the owner may still keep the group he shares; a file
// system without permissions (a memory stick) still takes the save.
void GiveRostersOwnerAndMode(const SavedFile& file) {
    const int fd = Fd(file.temporary);
    struct stat old;
    if (file.file == NO_HANDLE || fstat(Fd(file.file), &old) != 0) {
        if (fchmod(fd, UsualMode()) != 0) {
            // the file system keeps no permissions
        }
        return;
    }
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

// FolderAtPath: a folder by its whole path, for a duel's record, which may
// name the other file's folder; -1 with errno set when it is not there.
class FolderAtPath {
public:
    explicit FolderAtPath(const std::string& path) : fd_(OpenFolderAt(path.c_str())) {}
    ~FolderAtPath() {
        if (fd_ >= 0) close(fd_);
    }
    FolderAtPath(const FolderAtPath&) = delete;
    FolderAtPath& operator=(const FolderAtPath&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// MissingRecord: what a record that cannot be opened means: none, one
// that is a link (never this game's), or one that cannot be read.
RecordState MissingRecord(int error, std::string& reason) {
    if (error == ENOENT) return RecordState::NONE;
    if (error == ELOOP) return RecordState::FOREIGN;
    Failed(reason, error);
    return RecordState::UNREADABLE;
}

// IsTheDeadGamesSave: a save that a duel's record names is the player's own
// file (or, saved for a roster of another owner, that owner's), never
// something another user put at that name.
bool IsTheDeadGamesSave(int folder, const PairEntry& entry, const struct stat& save) {
    if (!S_ISREG(save.st_mode)) return false;
    if (save.st_uid == geteuid()) return true;
    struct stat roster;
    return fstatat(folder, entry.name.c_str(), &roster, AT_SYMLINK_NOFOLLOW) == 0 && roster.st_uid == save.st_uid;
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
    if (home == nullptr || home[0] != '/') return Told(reason, Trouble::NO_DATA_FOLDER, "home folder");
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

// IsPlayersOwn: the game's folder belongs to the player; one another user
// made would let that user choose what the game reads and replaces.
bool IsPlayersOwn(const std::string& folder, std::string& reason) {
    struct stat made;
    if (stat(folder.c_str(), &made) != 0) return Failed(reason, errno);
    return made.st_uid == geteuid() || Told(reason, Trouble::NOT_YOURS, UserName(made.st_uid));
}

class PosixFileSystem : public DescriptorFileSystem {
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

    bool PrepareSave(SavedFile& file, std::string& reason) override {
        RemoveLeftOvers(file);
        return MayReplace(file, reason);
    }

    NameResult CreateSave(SavedFile& file, const std::string& name, std::string& reason) override {
        return CreateSaveNamed(file, name, reason);
    }

    bool WriteSave(SavedFile& file, const std::string& text, std::string& reason) override {
        const int fd = Fd(file.temporary);
        if (!WriteAll(fd, text, reason)) return false;
        GiveRostersOwnerAndMode(file);
        return fsync(fd) == 0 || Failed(reason, errno);
    }

    bool WritePairRecord(SavedFile& file, const std::string& text, std::string& reason) override {
        const int folder = Fd(file.folderHandle);
        const std::string name = PairRecordNameFor(file.name);
        const int fd = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, OWNER_ALONE);
        if (fd < 0) return errno == EEXIST ? Told(reason, Trouble::IN_THE_WAY, name) : Failed(reason, errno);
        file.record = fd;
        LockedByAnother(fd);
        return WriteAll(fd, text, reason) && (fsync(fd) == 0 || Failed(reason, errno)) && Synced(folder, reason);
    }

    RecordState ReadPairRecord(const PairEntry& entry, std::string& text, std::string& reason) override {
        const FolderAtPath folder(entry.folderPath);
        const std::string name = PairRecordNameFor(entry.name);
        const int fd = folder.fd() < 0 ? -1
                                       : openat(folder.fd(), name.c_str(),
                                                O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) return MissingRecord(errno, reason);
        struct stat record;
        RecordState state = RecordState::FOUND;
        if (fstat(fd, &record) != 0 || !S_ISREG(record.st_mode) || record.st_uid != geteuid()) {
            state = RecordState::FOREIGN;
        } else if (LockedByAnother(fd)) {
            state = RecordState::IN_USE;
        } else if (!ReadDescriptor(fd, text, LONGEST_PAIR_RECORD, reason)) {
            state = RecordState::UNREADABLE;
        }
        close(fd);
        return state;
    }

    bool FinishPairSave(const PairEntry& entry, std::string& reason) override {
        const FolderAtPath folder(entry.folderPath);
        if (folder.fd() < 0) return Failed(reason, errno);
        struct stat save;
        if (fstatat(folder.fd(), entry.temporaryName.c_str(), &save, AT_SYMLINK_NOFOLLOW) != 0) {
            return errno == ENOENT || Failed(reason, errno);  // it took its name before the game died
        }
        if (!IsTheDeadGamesSave(folder.fd(), entry, save)) {
            return Told(reason, Trouble::NOT_THE_PLAYERS_SAVE, entry.temporaryName);
        }
        const int error = entry.replaces ? RenameOver(folder.fd(), entry.temporaryName, entry.name)
                                         : RenameWithoutReplacing(folder.fd(), entry.temporaryName, entry.name);
        return (error == 0 || Failed(reason, error)) && Synced(folder.fd(), reason);
    }

    bool RemovePairRecord(const PairEntry& entry, std::string& reason) override {
        const FolderAtPath folder(entry.folderPath);
        if (folder.fd() < 0) return errno == ENOENT || Failed(reason, errno);
        if (unlinkat(folder.fd(), PairRecordNameFor(entry.name).c_str(), 0) != 0 && errno != ENOENT) {
            return Failed(reason, errno);
        }
        return Synced(folder.fd(), reason);
    }

    bool PlayerFolder(const std::string& game, std::string& folder, std::string& reason) override {
        std::string data;
        if (!DataHome(data, reason)) return false;
        folder = data + "/" + game;
        return MakeFolders(folder, reason) && IsPlayersOwn(folder, reason);
    }

protected:
    void SaveDone(const SavedFile& file) override { ForgetUnusedSave(file); }
};

}  // namespace

FileSystem& SystemFileSystem() {
    static PosixFileSystem files;
    return files;
}

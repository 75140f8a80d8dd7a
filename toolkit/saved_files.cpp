#include "toolkit/saved_files.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <random>

#include "toolkit/deadly_signals.h"
#include "toolkit/file_system.h"
#include "toolkit/pair_record.h"
#include "toolkit/save_names.h"
#include "toolkit/unfinished_saves.h"

namespace {

const int NAME_ATTEMPTS = 100;  // names tried for a save's own file, or for one kept aside in one minute

FileSystem* chosenFileSystem = nullptr;  // the system's unless a test chose one
std::vector<SavedFile> heldFiles;        // every file read, for the rest of the run

FileSystem& Files() { return chosenFileSystem != nullptr ? *chosenFileSystem : SystemFileSystem(); }

// HoldForTheRun: keep the file until the game ends, and let go of it then,
// however the game ends, so that no unused save's file stays behind.
void HoldForTheRun(const SavedFile& file) {
    static bool releaseAtExit = false;
    if (!releaseAtExit) std::atexit(ReleaseSavedFiles);
    releaseAtExit = true;
    heldFiles.push_back(file);
}

// HoldFinished: the file held, once whatever a dead duel left unfinished
// beside it is finished; then it is the new file that must be held.
SavedFileState HoldFinished(SavedFile& file, std::string& reason) {
    const SavedFileState state = Files().Hold(file, reason);
    if (state != SavedFileState::READ && state != SavedFileState::MISSING) return state;
    PairEntry self;
    self.folderPath = file.folderPath;
    self.name = file.name;
    std::string record, ignored;
    if (Files().ReadPairRecord(self, record, ignored) == RecordState::NONE) return state;
    Files().LetGo(file);
    switch (FinishUnfinishedSave(Files(), self, reason)) {
        case Unfinished::IN_USE:
            return SavedFileState::IN_USE;
        case Unfinished::FAILED:
            return SavedFileState::UNREADABLE;
        case Unfinished::NONE:
        case Unfinished::FINISHED:
            break;
    }
    const std::string path = file.path;
    file = SavedFile();
    file.path = path;
    return Files().Hold(file, reason);
}

// HeldUnderAnotherName: the duel's two files linked together would be one
// file that one save overwrites with the other.
const SavedFile* HeldUnderAnotherName(const SavedFile& file) {
    for (const SavedFile& held : heldFiles) {
        if (Files().IsSameFile(held, file)) return &held;
    }
    return nullptr;
}

SavedFileState ReadHeld(const SavedFile& file, SavedFileState state, std::string& text, size_t limit,
                        std::string& reason) {
    if (const SavedFile* held = HeldUnderAnotherName(file)) {
        reason = "the same file as " + held->path;
        return SavedFileState::UNREADABLE;
    }
    if (state != SavedFileState::READ) return state;
    text.clear();
    return Files().ReadAll(file, text, limit, reason) ? SavedFileState::READ : SavedFileState::UNREADABLE;
}

SavedFile* FindHeld(const std::string& path) {
    for (SavedFile& held : heldFiles) {
        if (held.path == path) return &held;
    }
    return nullptr;
}

// PathBeside: a name in the file's folder, as the player finds it.
std::string PathBeside(const SavedFile& file, const std::string& name) {
    return file.folder.empty() ? name : file.folder + "/" + name;
}

// KeepAside: a complete save that could not take its name is the player's,
// under a name he recognises as a save and that no game removes.
void KeepAside(SavedFile& file, std::string& reason) {
    const std::time_t now = std::time(nullptr);
    std::string why = "every name tried for it was taken";
    for (int attempt = 1; attempt <= NAME_ATTEMPTS; ++attempt) {
        const std::string kept = KeptNameFor(file.name, now, attempt);
        const NameResult result = Files().KeepSaveAs(file, kept, why);
        if (result == NameResult::DONE) {
            reason += "; this game is saved in " + PathBeside(file, kept);
            return;
        }
        if (result == NameResult::FAILED) break;
    }
    reason += "; this game could not be kept aside either: " + why;
}

// Entropy: what makes a save's name one no other game picks: the system's
// randomness and the clock, never the game's dice.
uint64_t Entropy() {
    static std::random_device system;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return (static_cast<uint64_t>(system()) << 32) ^ static_cast<uint64_t>(system()) ^ static_cast<uint64_t>(now);
}

// MakeSaveFile: the save's own file, under a name no other file has.
bool MakeSaveFile(SavedFile& file, std::string& reason) {
    for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
        switch (Files().CreateSave(file, InProgressNameFor(file.name, Entropy()), reason)) {
            case NameResult::DONE:
                return true;
            case NameResult::NAME_TAKEN:
                continue;
            case NameResult::FAILED:
                return false;
        }
    }
    reason = "every name tried for its save was taken";
    return false;
}

// Prepare: the save proven possible before any play, its own file made.
bool Prepare(SavedFile& file, std::string& reason) {
    return Files().PrepareSave(file, reason) && MakeSaveFile(file, reason);
}

// WriteSave: one file's new text beside it; a second save in one run needs
// a new file of its own.
bool WriteSave(SavedFile* file, const std::string& text, std::string& reason) {
    if (file == nullptr) {
        reason = "it was never read by this game";
        return false;
    }
    if (file->temporary == NO_HANDLE && !Prepare(*file, reason)) return false;
    if (Files().WriteSave(*file, text, reason)) return true;
    Files().DropSave(*file);
    return false;
}

// GiveUpAll: when one file fails, none is replaced, so that the files of
// one game never tell two different stories; each says which one failed.
void GiveUpAll(const std::vector<NewFileText>& texts, std::vector<SavedFile*>& files,
               std::vector<std::string>& reasons, bool keepSaves) {
    std::string failed;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (!reasons[i].empty() && failed.empty()) failed = texts[i].path;
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        if (reasons[i].empty()) reasons[i] = failed + " could not be saved";
        if (files[i] == nullptr || files[i]->temporary == NO_HANDLE) continue;
        if (keepSaves) {
            KeepAside(*files[i], reasons[i]);
        } else {
            Files().DropSave(*files[i]);
        }
    }
}

bool WriteEverySave(const std::vector<NewFileText>& texts, std::vector<SavedFile*>& files,
                    std::vector<std::string>& reasons) {
    bool written = true;
    for (size_t i = 0; i < texts.size(); ++i) written = WriteSave(files[i], texts[i].text, reasons[i]) && written;
    return written;
}

bool AllStillInPlace(std::vector<SavedFile*>& files, std::vector<std::string>& reasons) {
    bool inPlace = true;
    for (size_t i = 0; i < files.size(); ++i) inPlace = Files().StillInPlace(*files[i], reasons[i]) && inPlace;
    return inPlace;
}

PairEntry EntryOf(const SavedFile& file) {
    PairEntry entry;
    entry.folderPath = file.folderPath;
    entry.name = file.name;
    entry.temporaryName = file.temporaryName;
    entry.replaces = file.file != NO_HANDLE;
    return entry;
}

// RemoveRecords: in the order they were written, once every file has its
// new text for good; one left behind is finished by the next game.
void RemoveRecords(const std::vector<PairEntry>& pair, size_t count) {
    std::string ignored;
    for (size_t i = 0; i < count; ++i) Files().RemovePairRecord(pair[i], ignored);
}

// WriteRecords: beside each file, before any file is replaced.
bool WriteRecords(std::vector<SavedFile*>& files, const std::vector<PairEntry>& pair,
                  std::vector<std::string>& reasons) {
    const std::string record = PairRecordText(pair);
    for (size_t i = 0; i < files.size(); ++i) {
        if (Files().WritePairRecord(*files[i], record, reasons[i])) continue;
        RemoveRecords(pair, i);
        return false;
    }
    return true;
}

// LeaveToTheNextGame: a rename failed after another had succeeded: the
// records and the saves not yet in place stay, and the next game to start
// on either file finishes the save of both.
void LeaveToTheNextGame(std::vector<SavedFile*>& files, size_t failed, std::vector<std::string>& reasons) {
    for (size_t i = failed; i < files.size(); ++i) {
        if (i > failed) reasons[i] = files[failed]->path + " could not be saved";
        reasons[i] += "; the next game to start on it finishes this save";
        Files().LeaveSave(*files[i]);
    }
}

// PutEverySaveInPlace: the renames back to back, stopping at the first that
// fails, then the folders synced. Several files are first recorded, so that
// a game that dies among the renames is finished by the next one.
void PutEverySaveInPlace(const std::vector<NewFileText>& texts, std::vector<SavedFile*>& files,
                         std::vector<std::string>& reasons) {
    std::vector<PairEntry> pair;
    for (const SavedFile* file : files) pair.push_back(EntryOf(*file));
    const bool recorded = files.size() > 1;
    if (recorded && !WriteRecords(files, pair, reasons)) {
        GiveUpAll(texts, files, reasons, true);
        return;
    }
    for (size_t i = 0; i < files.size(); ++i) {
        if (Files().PutSaveInPlace(*files[i], reasons[i])) continue;
        if (i > 0) return LeaveToTheNextGame(files, i, reasons);
        if (recorded) RemoveRecords(pair, pair.size());
        return GiveUpAll(texts, files, reasons, true);
    }
    bool synced = true;
    for (size_t i = 0; i < files.size(); ++i) synced = Files().SyncFolder(*files[i], reasons[i]) && synced;
    if (recorded && synced) RemoveRecords(pair, pair.size());
}

}  // namespace

SavedFileState ReadSavedFile(const char* path, std::string& text, size_t limit, std::string& reason) {
    SavedFile file;
    file.path = path;
    SavedFileState state = HoldFinished(file, reason);
    if (state == SavedFileState::READ || state == SavedFileState::IN_USE) {
        state = ReadHeld(file, state, text, limit, reason);
    }
    if ((state == SavedFileState::READ || state == SavedFileState::MISSING) && !Prepare(file, reason)) {
        state = SavedFileState::UNSAVABLE;
    }
    if (state == SavedFileState::READ || state == SavedFileState::MISSING) {
        HoldForTheRun(file);
    } else {
        Files().LetGo(file);
    }
    return state;
}

std::vector<std::string> SaveFiles(const std::vector<NewFileText>& texts) {
    const DeadlySignalsHeld held;
    std::vector<std::string> reasons(texts.size());
    std::vector<SavedFile*> files;
    for (const NewFileText& text : texts) files.push_back(FindHeld(text.path));
    if (!WriteEverySave(texts, files, reasons)) {
        GiveUpAll(texts, files, reasons, false);
    } else if (!AllStillInPlace(files, reasons)) {
        GiveUpAll(texts, files, reasons, true);
    } else {
        PutEverySaveInPlace(texts, files, reasons);
    }
    return reasons;
}

void ReleaseSavedFiles() {
    for (SavedFile& file : heldFiles) Files().LetGo(file);
    heldFiles.clear();
}

bool PlayerFolder(const std::string& game, std::string& folder, std::string& reason) {
    folder.clear();
    if (Files().PlayerFolder(game, folder, reason)) return true;
    if (!folder.empty()) reason = "cannot use " + folder + ": " + reason;
    return false;
}

bool Told(std::string& reason, Trouble trouble, const std::string& detail, const std::string& other) {
    switch (trouble) {
        case Trouble::MADE_MEANWHILE: reason = "another game made it while this one was played"; break;
        case Trouble::MOVED_MEANWHILE: reason = "it was moved or replaced while the game was played"; break;
        case Trouble::NOT_A_PLAIN_FILE: reason = "not a regular file"; break;
        case Trouble::ANOTHER_USERS_FILE: reason = "it belongs to another user of a shared folder"; break;
        case Trouble::FOLDER_ANYONE_MAY_CHANGE:
            reason = "anyone may replace the files of its folder; keep the roster in a folder of your own, or in one "
                     "with the sticky bit (chmod +t)";
            break;
        case Trouble::FOREIGN_LINK:
            reason = "the link " + detail + " belongs to " + other + ", another user of a shared folder";
            break;
        case Trouble::NOT_YOURS: reason = "it belongs to " + detail + ", not to you"; break;
        case Trouble::IN_THE_WAY: reason = detail + " is in the way"; break;
        case Trouble::NOT_THE_PLAYERS_SAVE: reason = detail + " is not this player's save"; break;
        case Trouble::NO_DATA_FOLDER: reason = "no " + detail + " to keep the roster in"; break;
    }
    return false;
}

void UseFileSystem(FileSystem& files) { chosenFileSystem = &files; }

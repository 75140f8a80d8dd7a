#include "toolkit/saved_files.h"

#include <cstdlib>

#include "toolkit/file_system.h"

namespace {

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

// HeldUnderAnotherName: the duel's two files linked together would be one
// file that one save overwrites with the other.
const SavedFile* HeldUnderAnotherName(const SavedFile& file) {
    for (const SavedFile& held : heldFiles) {
        if (Files().IsSameFile(held, file)) return &held;
    }
    return nullptr;
}

SavedFileState ReadHeld(const SavedFile& file, SavedFileState state, std::string& text, std::string& reason) {
    if (const SavedFile* held = HeldUnderAnotherName(file)) {
        reason = "the same file as " + held->path;
        return SavedFileState::UNREADABLE;
    }
    if (state != SavedFileState::READ) return state;
    text.clear();
    return Files().ReadAll(file, text, reason) ? SavedFileState::READ : SavedFileState::UNREADABLE;
}

SavedFile* FindHeld(const std::string& path) {
    for (SavedFile& held : heldFiles) {
        if (held.path == path) return &held;
    }
    return nullptr;
}

// KeptName: where a save that could not take its name waits for the player.
std::string KeptName(const SavedFile& file) {
    return file.folder.empty() ? file.temporaryName : file.folder + "/" + file.temporaryName;
}

// WriteSave: one file's new text beside it; a second save in one run needs
// a new file of its own.
bool WriteSave(SavedFile* file, const std::string& text, std::string& reason) {
    if (file == nullptr) {
        reason = "it was never read by this game";
        return false;
    }
    if (file->temporary == NO_HANDLE && !Files().PrepareSave(*file, reason)) return false;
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
        if (!keepSaves) {
            Files().DropSave(*files[i]);
            continue;
        }
        reasons[i] += "; this game is saved in " + KeptName(*files[i]);
        Files().KeepSave(*files[i]);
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

// PutEverySaveInPlace: the renames back to back, then the folders synced,
// so that a crash leaves the files of one game as one story as far as the
// system allows.
void PutEverySaveInPlace(std::vector<SavedFile*>& files, std::vector<std::string>& reasons) {
    for (size_t i = 0; i < files.size(); ++i) {
        if (Files().PutSaveInPlace(*files[i], reasons[i])) continue;
        reasons[i] += "; this game is saved in " + KeptName(*files[i]);
        Files().KeepSave(*files[i]);
    }
    for (size_t i = 0; i < files.size(); ++i) {
        if (reasons[i].empty()) Files().SyncFolder(*files[i], reasons[i]);
    }
}

}  // namespace

SavedFileState ReadSavedFile(const char* path, std::string& text, std::string& reason) {
    SavedFile file;
    file.path = path;
    SavedFileState state = Files().Hold(file, reason);
    if (state == SavedFileState::READ || state == SavedFileState::IN_USE) state = ReadHeld(file, state, text, reason);
    if ((state == SavedFileState::READ || state == SavedFileState::MISSING) && !Files().PrepareSave(file, reason)) {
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
    std::vector<std::string> reasons(texts.size());
    std::vector<SavedFile*> files;
    for (const NewFileText& text : texts) files.push_back(FindHeld(text.path));
    if (!WriteEverySave(texts, files, reasons)) {
        GiveUpAll(texts, files, reasons, false);
    } else if (!AllStillInPlace(files, reasons)) {
        GiveUpAll(texts, files, reasons, true);
    } else {
        PutEverySaveInPlace(files, reasons);
    }
    return reasons;
}

void ReleaseSavedFiles() {
    for (SavedFile& file : heldFiles) Files().LetGo(file);
    heldFiles.clear();
}

bool PlayerFolder(const std::string& game, std::string& folder, std::string& reason) {
    return Files().PlayerFolder(game, folder, reason);
}

void UseFileSystem(FileSystem& files) { chosenFileSystem = &files; }

/*
 * Replaces the game's file system for a test by passing every call on to the system file system,
 * except that one of the three save steps can be made to fail. The constructor installs the object
 * with UseFileSystem, and the destructor reinstalls the system file system, so only saves made
 * while the object lives are affected. A failing step sets the reason and returns false without
 * reaching the system call.
 */
#ifndef THALORIAN_TESTS_FAILING_FILES_H
#define THALORIAN_TESTS_FAILING_FILES_H

#include <string>

#include "toolkit/file_system.h"
#include "toolkit/saved_files.h"

// The steps of a save that the system never fails on cue (a root test can
// write anywhere, and a disk rarely fails when asked).
enum class SaveStep { PREPARE, WRITE, PLACE };

// FailingSaves: while it lives, the game's files are the system's, except
// that one step fails for one file (or, without a path, for every file).
class FailingSaves : public FileSystem {
public:
    // An empty path matches every file; otherwise the path must equal the SavedFile's path
    // exactly.
    explicit FailingSaves(SaveStep step, std::string path = "") : step_(step), path_(std::move(path)) {
        UseFileSystem(*this);
    }
    // The system file system is reinstalled, not whatever was in use before construction.
    ~FailingSaves() override { UseFileSystem(SystemFileSystem()); }
    // Copying is deleted because a copy's destructor would reinstall the system file system while
    // the original was still meant to act.
    FailingSaves(const FailingSaves&) = delete;
    FailingSaves& operator=(const FailingSaves&) = delete;

    // Holding, reading and comparing pass straight through, so the test reads the real files.
    SavedFileState Hold(SavedFile& file, std::string& reason) override { return System().Hold(file, reason); }
    bool ReadAll(const SavedFile& file, std::string& text, size_t limit, std::string& reason) override {
        return System().ReadAll(file, text, limit, reason);
    }
    bool IsSameFile(const SavedFile& a, const SavedFile& b) override { return System().IsSameFile(a, b); }
    bool PrepareSave(SavedFile& file, std::string& reason) override {
        // The failure check comes first, and && stops there, so a failed step never calls the
        // system and leaves the file untouched by that step.
        return !Fails(SaveStep::PREPARE, file, reason) && System().PrepareSave(file, reason);
    }
    NameResult CreateSave(SavedFile& file, const std::string& name, std::string& reason) override {
        // Creating the temporary save is not one of the steps that can fail, so it always passes
        // through.
        return System().CreateSave(file, name, reason);
    }
    bool WriteSave(SavedFile& file, const std::string& text, std::string& reason) override {
        return !Fails(SaveStep::WRITE, file, reason) && System().WriteSave(file, text, reason);
    }
    bool StillInPlace(const SavedFile& file, std::string& reason) override {
        return System().StillInPlace(file, reason);
    }
    bool PutSaveInPlace(SavedFile& file, std::string& reason) override {
        return !Fails(SaveStep::PLACE, file, reason) && System().PutSaveInPlace(file, reason);
    }
    bool SyncFolder(const SavedFile& file, std::string& reason) override { return System().SyncFolder(file, reason); }
    void DropSave(SavedFile& file) override { System().DropSave(file); }
    NameResult KeepSaveAs(SavedFile& file, const std::string& keptName, std::string& reason) override {
        return System().KeepSaveAs(file, keptName, reason);
    }
    void LeaveSave(SavedFile& file) override { System().LeaveSave(file); }
    void LetGo(SavedFile& file) override { System().LetGo(file); }
    bool WritePairRecord(SavedFile& file, const std::string& text, std::string& reason) override {
        return System().WritePairRecord(file, text, reason);
    }
    RecordState ReadPairRecord(const PairEntry& entry, std::string& text, std::string& reason) override {
        return System().ReadPairRecord(entry, text, reason);
    }
    bool FinishPairSave(const PairEntry& entry, std::string& reason) override {
        return System().FinishPairSave(entry, reason);
    }
    bool RemovePairRecord(const PairEntry& entry, std::string& reason) override {
        return System().RemovePairRecord(entry, reason);
    }
    bool PlayerFolder(const std::string& game, std::string& folder, std::string& reason) override {
        return System().PlayerFolder(game, folder, reason);
    }

private:
    // Every forwarded call goes to the same system file system that the destructor reinstalls.
    static FileSystem& System() { return SystemFileSystem(); }
    bool Fails(SaveStep step, const SavedFile& file, std::string& reason) const {
        // A call fails only when its step is the chosen one and either no path was given or the
        // path matches.
        if (step != step_ || !(path_.empty() || path_ == file.path)) return false;
        // The caller gets this text in place of the system's own message.
        reason = "Input/output error";
        return true;
    }

    SaveStep step_;
    std::string path_;
};

#endif

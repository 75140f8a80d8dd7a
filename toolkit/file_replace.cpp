#include "toolkit/file_replace.h"

#include "toolkit/platform_files.h"
#include "toolkit/replace_steps.h"

namespace {

// One file on its way to being saved.
struct Replacement {
    std::string target;     // the file the save replaces, links followed
    std::string temporary;  // its new text, complete, waiting for the rename
};

// StepFails: a save step that a test has made fail.
bool StepFails(ReplaceStep step, std::string& reason) {
    if (!ReplaceStepFails(step)) return false;
    reason = "Input/output error";
    return true;
}

// WriteTemporary: the new text in a file of its own beside the target,
// written, synced and closed; on any failure that file is gone again.
bool WriteTemporary(const std::string& target, const std::string& text, std::string& temporary,
                    std::string& reason) {
    NewFile file;
    if (StepFails(ReplaceStep::OPEN, reason) || !PlatformCreateBeside(target, file, reason)) return false;
    const bool written = !StepFails(ReplaceStep::WRITE, reason) && PlatformWrite(file, text, reason) &&
                         !StepFails(ReplaceStep::SYNC, reason) && PlatformSync(file, reason);
    std::string closing;
    const bool closed = PlatformClose(file, closing) && !StepFails(ReplaceStep::CLOSE, closing);
    if (written && !closed) reason = closing;
    if (!written || !closed) {
        PlatformRemoveFile(file.name);
        return false;
    }
    temporary = file.name;
    return true;
}

// WriteEveryTemporary: each file's new text beside it; false when any
// could not be written, with the reasons filled in.
bool WriteEveryTemporary(const std::vector<NewFileText>& files, std::vector<Replacement>& replacements,
                         std::vector<std::string>& reasons) {
    bool written = true;
    for (size_t i = 0; i < files.size(); ++i) {
        Replacement& r = replacements[i];
        written = PlatformSaveTarget(files[i].path, r.target, reasons[i]) &&
                  WriteTemporary(r.target, files[i].text, r.temporary, reasons[i]) && written;
    }
    return written;
}

// AbandonAll: no file is replaced when one of them cannot be, so that the
// files of one game never tell two different stories.
void AbandonAll(const std::vector<NewFileText>& files, const std::vector<Replacement>& replacements,
                std::vector<std::string>& reasons) {
    std::string failed;
    for (size_t i = 0; i < files.size(); ++i) {
        if (!reasons[i].empty() && failed.empty()) failed = files[i].path;
        if (!replacements[i].temporary.empty()) PlatformRemoveFile(replacements[i].temporary);
    }
    for (std::string& reason : reasons) {
        if (reason.empty()) reason = failed + " could not be saved";
    }
}

bool RenameOver(const Replacement& r, std::string& reason) {
    if (!StepFails(ReplaceStep::RENAME, reason) && PlatformRenameOver(r.temporary, r.target, reason)) return true;
    PlatformRemoveFile(r.temporary);
    return false;
}

}  // namespace

std::vector<std::string> ReplaceFiles(const std::vector<NewFileText>& files) {
    std::vector<Replacement> replacements(files.size());
    std::vector<std::string> reasons(files.size());
    if (!WriteEveryTemporary(files, replacements, reasons)) {
        AbandonAll(files, replacements, reasons);
        return reasons;
    }
    for (size_t i = 0; i < files.size(); ++i) {
        if (RenameOver(replacements[i], reasons[i])) PlatformSyncFolder(replacements[i].target);
    }
    return reasons;
}

#include "toolkit/file_replace.h"

#include "toolkit/platform_files.h"
#include "toolkit/replace_steps.h"

namespace {

// One file on its way to being saved.
struct Replacement {
    std::string target;     // the file the save replaces, links followed
    std::string temporary;  // its new text, complete, waiting for the rename
};

// WriteEveryTemporary: each file's new text beside it; false when any
// could not be written, with the reasons filled in.
bool WriteEveryTemporary(const std::vector<NewFileText>& files, std::vector<Replacement>& replacements,
                         std::vector<std::string>& reasons) {
    bool written = true;
    for (size_t i = 0; i < files.size(); ++i) {
        Replacement& r = replacements[i];
        written = PlatformSaveTarget(files[i].path, r.target, reasons[i]) &&
                  PlatformWriteTemporary(r.target, files[i].text, r.temporary, reasons[i]) && written;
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
    if (ReplaceStepFails(ReplaceStep::RENAME)) {
        reason = "the rename failed";
    } else if (PlatformRenameOver(r.temporary, r.target, reason)) {
        return true;
    }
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

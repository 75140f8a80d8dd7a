#include "toolkit/unfinished_saves.h"

#include <vector>

#include "toolkit/pair_record.h"
#include "toolkit/save_names.h"

namespace {

// IsComplete: the record beside an entry's file is there, whole, and the
// same as the one found first.
bool IsComplete(FileSystem& files, const PairEntry& entry, const std::string& found) {
    std::string text, reason;
    return files.ReadPairRecord(entry, text, reason) == RecordState::FOUND && text == found;
}

// RemoveRecords: in the order they were written, so that a game that finds
// the first one gone knows that every file has its new text.
bool RemoveRecords(FileSystem& files, const std::vector<PairEntry>& pair, std::string& reason) {
    for (const PairEntry& entry : pair) {
        if (!files.RemovePairRecord(entry, reason)) return false;
    }
    return true;
}

// RollForward: every save that has not taken its name takes it now.
bool RollForward(FileSystem& files, const std::vector<PairEntry>& pair, std::string& reason) {
    for (const PairEntry& entry : pair) {
        if (!files.FinishPairSave(entry, reason)) return false;
    }
    return RemoveRecords(files, pair, reason);
}

// Finish: the records are written in order before any file is replaced,
// and removed in order after: every record there means the files were being
// replaced; the first without the second means none was yet; the second
// without the first means all were.
Unfinished Finish(FileSystem& files, const std::vector<PairEntry>& pair, const std::string& found,
                  std::string& reason) {
    bool all = true;
    for (const PairEntry& entry : pair) all = all && IsComplete(files, entry, found);
    if (all) return RollForward(files, pair, reason) ? Unfinished::FINISHED : Unfinished::FAILED;
    return RemoveRecords(files, pair, reason) ? Unfinished::NONE : Unfinished::FAILED;
}

bool Names(const std::vector<PairEntry>& pair, const PairEntry& self) {
    for (const PairEntry& entry : pair) {
        if (entry.folderPath == self.folderPath && entry.name == self.name) return true;
    }
    return false;
}

}  // namespace

Unfinished FinishUnfinishedSave(FileSystem& files, const PairEntry& self, std::string& reason) {
    std::string text;
    switch (files.ReadPairRecord(self, text, reason)) {
        case RecordState::NONE:
            return Unfinished::NONE;
        case RecordState::IN_USE:
            return Unfinished::IN_USE;
        case RecordState::FOREIGN:
            reason = PairRecordNameFor(self.name) + " belongs to another user";
            return Unfinished::FAILED;
        case RecordState::UNREADABLE:
            reason = "cannot read " + PairRecordNameFor(self.name) + ": " + reason;
            return Unfinished::FAILED;
        case RecordState::FOUND:
            break;
    }
    std::vector<PairEntry> pair;
    if (!ParsePairRecord(text, pair) || !Names(pair, self)) {
        // Cut short while it was written: no file was replaced yet.
        return files.RemovePairRecord(self, reason) ? Unfinished::NONE : Unfinished::FAILED;
    }
    const Unfinished result = Finish(files, pair, text, reason);
    if (result == Unfinished::FAILED) reason = "an unfinished save of it could not be finished: " + reason;
    return result;
}

#include "immortals/roster_file.h"

#include <istream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "immortals/default_roster.h"
#include "immortals/tables.h"
#include "toolkit/console.h"
#include "toolkit/name_text.h"
#include "toolkit/program.h"
#include "toolkit/saved_files.h"

namespace {

// The numbers of a record in the order the file holds them, and whether
// the tamper check counts them. `alive` follows as a number, counted too,
// and then the running total.
struct NumberField {
    int32_t Immortal::*field;
    bool counted;
};
const NumberField NUMBER_FIELDS[] = {
    {&Immortal::maxHealth, true}, {&Immortal::health, true}, {&Immortal::attack, true},
    {&Immortal::defense, true},   {&Immortal::speed, true},  {&Immortal::age, false},
    {&Immortal::alignment, false}, {&Immortal::kills, true},
};

// RunningTotal: the tamper check's sum, wrapping around in 32 bits: every
// roster file the players have saved holds its totals summed so, and must
// still read.
struct RunningTotal {
    uint32_t sum = 0;
    void Add(int32_t value) { sum += static_cast<uint32_t>(value); }
    int32_t Value() const { return static_cast<int32_t>(sum); }
};

// IsBlank: spaces, tabs and CRs, which an editor may leave at the very end.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// What a roster's reader found wrong, in the words standard error gives it.
std::string InRecord(int32_t slot) { return "record " + std::to_string(slot + 1); }

// NameLine: a name or nickname as the file holds it, without its line end,
// so that a name read and saved again reads back the same. A name no game
// can write (too long, or holding a control character that shown raw
// could drive the player's terminal) is damage.
bool TakeNameLine(const std::string& line, String& name, const std::string& which, std::string& problem) {
    if (line.size() > LONGEST_NAME + 1) {
        problem = "a line over " + std::to_string(LONGEST_NAME) + " bytes in " + which;
        return false;
    }
    std::string text = line;
    while (!text.empty() && text.back() == '\r') text.pop_back();
    if (HoldsControlCharacter(text)) {
        problem = "a control character in " + which;
        return false;
    }
    AssignLine(name, text);
    return true;
}

// NextName: where the next record's name would begin: the line, unless the
// file is over. A last line cut off before its line break that holds more
// than blanks is a name cut short (or the NUL bytes a power cut leaves):
// the file is damaged, and its other records must not be lost by a save.
enum class NextLine { NAME, END, DAMAGED };
NextLine ReadNextName(std::istream& file, String& name, int32_t slot, std::string& problem) {
    std::string line;
    std::getline(file, line);
    if (!file.eof()) {
        return TakeNameLine(line, name, InRecord(slot) + "'s name", problem) ? NextLine::NAME : NextLine::DAMAGED;
    }
    for (const char c : line) {
        if (IsBlank(c)) continue;
        problem = "cut off inside " + InRecord(slot);
        return NextLine::DAMAGED;
    }
    return NextLine::END;
}

bool ReadNickname(std::istream& file, Immortal& record, int32_t slot, std::string& problem) {
    std::string line;
    std::getline(file, line);
    if (file.eof()) {
        problem = "cut off inside " + InRecord(slot);
        return false;
    }
    return TakeNameLine(line, record.nickname, InRecord(slot) + "'s nickname", problem);
}

// OnlyBlankLinesLeft: nothing but white space after the last record the
// table can hold; anything more is records a save would drop.
bool OnlyBlankLinesLeft(std::istream& file) {
    for (int c = file.get(); c != std::char_traits<char>::eof(); c = file.get()) {
        if (!IsBlank(static_cast<char>(c)) && c != '\n') return false;
    }
    return true;
}

// ReadNumbers: the numbers of a record and its stored total; false when any
// of them cannot be read, because the file ends or holds something else.
bool ReadNumbers(std::istream& file, Immortal& record, RunningTotal& total, int32_t& stored, int32_t slot,
                 std::string& problem) {
    int32_t alive = 0;
    bool read = true;
    for (const NumberField& number : NUMBER_FIELDS) {
        read = read && static_cast<bool>(file >> record.*number.field);
        if (read && number.counted) total.Add(record.*number.field);
    }
    read = read && (file >> alive) && (file >> stored);
    if (!read) {
        problem = (file.eof() ? "cut off inside " : "a number that cannot be read in ") + InRecord(slot);
        return false;
    }
    total.Add(alive);
    record.alive = alive != 0;
    return true;
}

// TextBuffer: a file's text read where it lies, so that a big file is not
// held twice.
class TextBuffer : public std::streambuf {
public:
    explicit TextBuffer(std::string& text) { setg(&text[0], &text[0], &text[0] + text.size()); }
};

}  // namespace

RosterFileState ReadRosterText(std::istream& file, Vector<Immortal>& table, std::string& problem) {
    RunningTotal computed;
    int32_t stored = 0;
    int32_t slot = 0;
    while (slot < ROSTER_SLOTS) {
        Immortal& record = table[slot];
        const NextLine next = ReadNextName(file, record.name, slot, problem);
        if (next == NextLine::DAMAGED) return RosterFileState::REFUSED;
        if (next == NextLine::END) break;
        if (record.name == "") continue;  // the rest of a total's line, or a blank line
        if (!ReadNickname(file, record, slot, problem) || !ReadNumbers(file, record, computed, stored, slot, problem)) {
            return RosterFileState::REFUSED;
        }
        ++slot;
    }
    if (slot == ROSTER_SLOTS && !OnlyBlankLinesLeft(file)) {
        problem = "more than " + std::to_string(ROSTER_SLOTS) + " records";
        return RosterFileState::REFUSED;
    }
    if (slot > 0 && stored != computed.Value()) {
        problem = "the check total of its last record does not match its records";
        return RosterFileState::REFUSED;
    }
    return RosterFileState::READ;
}

RosterFileState ReadRosterText(std::istream& file, Vector<Immortal>& table) {
    std::string problem;
    return ReadRosterText(file, table, problem);
}

std::string RosterFileText(const Vector<Immortal>& table) {
    std::ostringstream text;
    RunningTotal total;
    const int32_t live = LiveListLength(table);
    for (int32_t i = 0; i < live; ++i) {
        const Immortal& record = table[i];
        text << record.name << '\n' << record.nickname << '\n';
        for (const NumberField& number : NUMBER_FIELDS) {
            text << record.*number.field << '\n';
            if (number.counted) total.Add(record.*number.field);
        }
        const int32_t alive = record.alive ? 1 : 0;
        total.Add(alive);
        text << alive << '\n' << total.Value() << '\n';
    }
    return text.str();
}

namespace {

// A roster file to save, and the table it is to hold.
struct RosterToSave {
    const std::string& path;
    const Vector<Immortal>& table;
};

// SaveRosterFiles: every file or none; each file not saved says "File
// could not be opened." in the story, which players know from every failed
// save, and why on standard error.
bool SaveRosterFiles(const std::vector<RosterToSave>& rosters) {
    std::vector<NewFileText> files;
    for (const RosterToSave& roster : rosters) files.push_back({roster.path, RosterFileText(roster.table)});
    const std::vector<std::string> reasons = SaveFiles(files);
    bool saved = true;
    for (size_t i = 0; i < rosters.size(); ++i) {
        if (reasons[i].empty()) continue;
        Out() << "File could not be opened." << std::flush;
        ReportProblemBehindText("cannot save " + rosters[i].path + ": " + reasons[i]);
        saved = false;
    }
    return saved;
}

Vector<Immortal>& PlayerTable(int player) { return player == 1 ? Player1Roster : Player2Roster; }

// LoadRosterFile: read a roster file into a table and hold the file against
// other games for the rest of the run.
RosterFileState LoadRosterFile(const std::string& path, Vector<Immortal>& table) {
    std::string text, reason;
    switch (ReadSavedFile(path.c_str(), text, LARGEST_ROSTER_FILE, reason)) {
        case SavedFileState::MISSING:
            return RosterFileState::MISSING;
        case SavedFileState::UNREADABLE:
            ReportProblem("cannot read " + path + ": " + reason);
            return RosterFileState::UNREADABLE;
        case SavedFileState::IN_USE:
            ReportProblem(path + " is in use by another game");
            return RosterFileState::UNREADABLE;
        case SavedFileState::UNSAVABLE:
            ReportProblem("cannot save " + path + ": " + reason);
            return RosterFileState::UNREADABLE;
        case SavedFileState::READ:
            break;
    }
    std::string problem;
    RosterFileState state = RosterFileState::REFUSED;
    if (text.size() > LARGEST_ROSTER_FILE) {
        problem = "larger than " + std::to_string(LARGEST_ROSTER_FILE >> 20) + " MiB";
    } else {
        TextBuffer buffer(text);
        std::istream file(&buffer);
        state = ReadRosterText(file, table, problem);
    }
    if (state == RosterFileState::REFUSED) ReportProblem("refused " + path + ": " + problem);
    return state;
}

}  // namespace

RosterFileState LoadRoster(const std::string& path) {
    const RosterFileState state = LoadRosterFile(path, Roster);
    if (state == RosterFileState::MISSING) BuildDefaultRoster();
    return state;
}

bool SaveRoster(const std::string& path) { return SaveRosterFiles({{path, Roster}}); }

RosterFileState LoadPlayerFile(int player, const std::string& path) {
    return LoadRosterFile(path, PlayerTable(player));
}

bool SavePlayerFiles(const std::string& first, const std::string& second) {
    return SaveRosterFiles({{first, Player1Roster}, {second, Player2Roster}});
}

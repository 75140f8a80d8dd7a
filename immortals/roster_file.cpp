#include "immortals/roster_file.h"

#include <istream>
#include <sstream>
#include <streambuf>
#include <vector>

#include "immortals/default_roster.h"
#include "immortals/tables.h"
#include "toolkit/console.h"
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

// ReadName: one line of the file without its line end, so that a name read
// and saved again reads back the same; false when the file ended before
// the line did.
bool ReadName(std::istream& file, String& line) {
    getline(file, line);
    DropTrailingCarriageReturn(line);
    return !file.fail();
}

// IsBlank: spaces, tabs and CRs, which an editor may leave at the very end.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// NextName: where the next record's name would begin: the line, unless the
// file is over. A last line cut off before its line break that holds more
// than blanks is a name cut short (or the NUL bytes a power cut leaves):
// the file is damaged, and its other records must not be lost by a save.
enum class NextLine { NAME, END, DAMAGED };
NextLine ReadNextName(std::istream& file, String& name) {
    std::string line;
    std::getline(file, line);
    if (!file.eof()) {
        AssignLine(name, line);
        DropTrailingCarriageReturn(name);
        return NextLine::NAME;
    }
    for (const char c : line) {
        if (!IsBlank(c)) return NextLine::DAMAGED;
    }
    return NextLine::END;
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
// of them cannot be read.
bool ReadNumbers(std::istream& file, Immortal& record, RunningTotal& total, int32_t& stored) {
    for (const NumberField& number : NUMBER_FIELDS) {
        if (!(file >> record.*number.field)) return false;
        if (number.counted) total.Add(record.*number.field);
    }
    int32_t alive = 0;
    if (!(file >> alive)) return false;
    total.Add(alive);
    record.alive = alive != 0;
    return static_cast<bool>(file >> stored);
}

// TextBuffer: a file's text read where it lies, so that a big file is not
// held twice.
class TextBuffer : public std::streambuf {
public:
    explicit TextBuffer(std::string& text) { setg(&text[0], &text[0], &text[0] + text.size()); }
};

}  // namespace

RosterFileState ReadRosterText(std::istream& file, Vector<Immortal>& table) {
    RunningTotal computed;
    int32_t stored = 0;
    int32_t slot = 0;
    while (slot < ROSTER_SLOTS) {
        Immortal& record = table[slot];
        const NextLine next = ReadNextName(file, record.name);
        if (next == NextLine::DAMAGED) return RosterFileState::REFUSED;
        if (next == NextLine::END) break;
        if (record.name == "") continue;  // the rest of a total's line, or a blank line
        if (!ReadName(file, record.nickname) || !ReadNumbers(file, record, computed, stored)) {
            return RosterFileState::REFUSED;
        }
        ++slot;
    }
    if (slot == ROSTER_SLOTS && !OnlyBlankLinesLeft(file)) return RosterFileState::REFUSED;
    if (slot > 0 && stored != computed.Value()) return RosterFileState::REFUSED;
    return RosterFileState::READ;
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
    switch (ReadSavedFile(path.c_str(), text, reason)) {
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
    TextBuffer buffer(text);
    std::istream file(&buffer);
    return ReadRosterText(file, table);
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

RosterFileState LoadPlayerFile(int player) { return LoadPlayerFile(player, player == 1 ? PLAYER1_FILE : PLAYER2_FILE); }

bool SavePlayerFiles(const std::string& first, const std::string& second) {
    return SaveRosterFiles({{first, Player1Roster}, {second, Player2Roster}});
}

#include "immortals/roster_file.h"

#include <fstream>
#include <sstream>

#include "immortals/tables.h"
#include "toolkit/console.h"
#include "toolkit/file_replace.h"

namespace {

// RunningTotal: the tamper check's sum, wrapping around in 32 bits as the
// saved totals always have.
struct RunningTotal {
    uint32_t sum = 0;
    void Add(int32_t value) { sum += static_cast<uint32_t>(value); }
    int32_t Value() const { return static_cast<int32_t>(sum); }
};

// ReadName: one line of the file without its line end, so that a name read
// and saved again reads back the same.
bool ReadName(std::istream& file, String& line) {
    getline(file, line);
    DropTrailingCarriageReturn(line);
    return !file.fail();
}

bool ReadCounted(std::istream& file, int32_t& field, RunningTotal& total) {
    if (!(file >> field)) return false;
    total.Add(field);
    return true;
}

// ReadNumbers: the nine numbers of a record and its stored total; false when
// any of them cannot be read.
bool ReadNumbers(std::istream& file, Immortal& record, RunningTotal& total, int32_t& stored) {
    int32_t alive = 0;
    const bool read = ReadCounted(file, record.maxHealth, total) &&
                      ReadCounted(file, record.health, total) &&
                      ReadCounted(file, record.attack, total) &&
                      ReadCounted(file, record.defense, total) &&
                      ReadCounted(file, record.speed, total) && (file >> record.age) &&
                      (file >> record.alignment) && ReadCounted(file, record.kills, total) &&
                      ReadCounted(file, alive, total) && (file >> stored);
    record.alive = alive != 0;
    return read;
}

}  // namespace

RosterFileState ReadRosterFile(const char* path, Vector<Immortal>& table) {
    std::ifstream file(path);
    if (!file) return RosterFileState::MISSING;
    RunningTotal computed;
    int32_t stored = 0;
    int32_t slot = 0;
    while (slot < ROSTER_SLOTS) {
        Immortal& record = table[slot];
        if (!ReadName(file, record.name)) {
            if (record.name != "") return RosterFileState::REFUSED;  // a name the file cut off
            break;
        }
        if (record.name == "") continue;  // the rest of a total's line, or a blank line
        if (!ReadName(file, record.nickname) || !ReadNumbers(file, record, computed, stored)) {
            return RosterFileState::REFUSED;
        }
        ++slot;
    }
    if (slot > 0 && stored != computed.Value()) return RosterFileState::REFUSED;
    return RosterFileState::READ;
}

std::string RosterFileText(const Vector<Immortal>& table) {
    std::ostringstream text;
    RunningTotal total;
    const int32_t live = LiveListLength(table);
    for (int32_t i = 0; i < live; ++i) {
        const Immortal& r = table[i];
        const int32_t alive = r.alive ? 1 : 0;
        text << r.name << '\n' << r.nickname << '\n' << r.maxHealth << '\n' << r.health << '\n'
             << r.attack << '\n' << r.defense << '\n' << r.speed << '\n' << r.age << '\n'
             << r.alignment << '\n' << r.kills << '\n' << alive << '\n';
        for (int32_t counted : {r.maxHealth, r.health, r.attack, r.defense, r.speed, r.kills, alive}) {
            total.Add(counted);
        }
        text << total.Value() << '\n';
    }
    return text.str();
}

void WriteRosterFile(const char* path, const Vector<Immortal>& table) {
    if (!ReplaceFileContents(path, RosterFileText(table))) Out() << "File could not be opened." << std::flush;
}

int LoadRoster() {
    const RosterFileState state = ReadRosterFile("immortals.dat", Roster);
    if (state == RosterFileState::MISSING) BuildDefaultRoster();
    return state == RosterFileState::REFUSED ? 1 : 0;
}

void SaveRoster() { WriteRosterFile("immortals.dat", Roster); }

namespace {

const char* PlayerFileName(int player) { return player == 1 ? "player1.dat" : "player2.dat"; }

Vector<Immortal>& PlayerTable(int player) { return player == 1 ? Player1Roster : Player2Roster; }

}  // namespace

int LoadPlayerFile(int player, RosterFileState* found) {
    const RosterFileState state = ReadRosterFile(PlayerFileName(player), PlayerTable(player));
    if (found != nullptr) *found = state;
    if (state == RosterFileState::MISSING) {
        Out() << (player == 1 ? "Player1.dat is missing." : "Player2.dat is missing") << std::endl;
    }
    return state == RosterFileState::REFUSED ? 1 : 0;
}

void SavePlayerFile(int player) { WriteRosterFile(PlayerFileName(player), PlayerTable(player)); }

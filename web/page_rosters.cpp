#include "web/page_rosters.h"

#include <fstream>
#include <string>

#include "immortals/default_roster.h"
#include "immortals/roster_file.h"
#include "immortals/tables.h"

namespace {

// No game writes a roster this large: anything bigger is no roster, and
// is not read whole into the page's memory.
const std::streamoff LARGEST_ROSTER = 1 << 20;

}  // namespace

int RosterFileImmortals(const char* path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return ROSTER_UNREADABLE;
    if (file.tellg() > LARGEST_ROSTER) return ROSTER_REFUSED;
    file.seekg(0);
    Vector<Immortal> table(ROSTER_SLOTS);
    if (ReadRosterText(file, table) != RosterFileState::READ) return ROSTER_REFUSED;
    return LiveListLength(table);
}

int WriteBuiltInRoster(const char* path) {
    BuildDefaultRoster();
    std::ofstream file(path, std::ios::binary);
    file << RosterFileText(Roster);
    file.close();
    return file ? 0 : 1;
}

// Feeds any bytes to the roster file reader, in memory. A file it accepts
// must come out of the writer as a file that reads back to the very same
// immortals.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <istream>
#include <streambuf>
#include <string>

#include "immortals/roster_file.h"
#include "immortals/tables.h"
#include "tests/fixtures.h"

namespace {

// ClearUsedSlots: a fresh table for the next input, as fast as the slots
// the last one reached allow: the reader fills slots in order.
void ClearUsedSlots(Vector<Immortal>& table) {
    const int32_t used = LiveListLength(table);
    for (int32_t i = 0; i <= used && i < table.length(); ++i) {
        Fill(table[i], "", "", {0, 0, 0, 0, 0, 0, 0, 0, false});
    }
}

// TextBuffer: bytes read where they lie.
class TextBuffer : public std::streambuf {
public:
    TextBuffer(const char* text, size_t size) {
        char* start = const_cast<char*>(text);
        setg(start, start, start + size);
    }
};

bool SameRecord(const Immortal& a, const Immortal& b) {
    return a.name == b.name && a.nickname == b.nickname && a.maxHealth == b.maxHealth &&
           a.health == b.health && a.attack == b.attack && a.defense == b.defense && a.speed == b.speed &&
           a.age == b.age && a.alignment == b.alignment && a.kills == b.kills && a.alive == b.alive;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TextBuffer bytes(reinterpret_cast<const char*>(data), size);
    std::istream file(&bytes);
    ClearUsedSlots(Player1Roster);
    if (ReadRosterText(file, Player1Roster) != RosterFileState::READ) return 0;

    const std::string text = RosterFileText(Player1Roster);
    TextBuffer written(text.data(), text.size());
    std::istream again(&written);
    ClearUsedSlots(Player2Roster);
    if (ReadRosterText(again, Player2Roster) != RosterFileState::READ) std::abort();
    const int32_t live = LiveListLength(Player1Roster);
    if (LiveListLength(Player2Roster) != live) std::abort();
    for (int32_t i = 0; i < live; ++i) {
        if (!SameRecord(Player1Roster[i], Player2Roster[i])) std::abort();
    }
    return 0;
}

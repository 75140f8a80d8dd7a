// Feeds any bytes to the roster file reader. A file it accepts must come out
// of the writer as a file that reads back to the very same immortals.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "immortals/roster_file.h"
#include "immortals/tables.h"
#include "tests/fixtures.h"

namespace {

const char* const INPUT = "input.dat";
const char* const AGAIN = "again.dat";

std::string folder;

void RemoveFolder() {
    std::remove((folder + "/" + INPUT).c_str());
    std::remove((folder + "/" + AGAIN).c_str());
    rmdir(folder.c_str());
}

// Folder: the fuzzer's own files, away from any real roster, made once and
// removed when the run ends.
const std::string& Folder() {
    if (folder.empty()) {
        char pattern[] = "/tmp/roster-reader-fuzz-XXXXXX";
        if (mkdtemp(pattern) == nullptr) std::abort();
        folder = pattern;
        std::atexit(RemoveFolder);
    }
    return folder;
}

void WriteFile(const std::string& path, const char* data, size_t size) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(data, static_cast<std::streamsize>(size));
    if (!file) std::abort();
}

bool SameRecord(const Immortal& a, const Immortal& b) {
    return a.name == b.name && a.nickname == b.nickname && a.maxHealth == b.maxHealth &&
           a.health == b.health && a.attack == b.attack && a.defense == b.defense && a.speed == b.speed &&
           a.age == b.age && a.alignment == b.alignment && a.kills == b.kills && a.alive == b.alive;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = Folder() + "/" + INPUT;
    const std::string again = Folder() + "/" + AGAIN;
    WriteFile(input, reinterpret_cast<const char*>(data), size);

    EmptyTable(Player1Roster);
    if (ReadRosterFile(input.c_str(), Player1Roster) != RosterFileState::READ) return 0;

    const std::string text = RosterFileText(Player1Roster);
    WriteFile(again, text.data(), text.size());
    EmptyTable(Player2Roster);
    if (ReadRosterFile(again.c_str(), Player2Roster) != RosterFileState::READ) std::abort();
    const int32_t live = LiveListLength(Player1Roster);
    if (LiveListLength(Player2Roster) != live) std::abort();
    for (int32_t i = 0; i < live; ++i) {
        if (!SameRecord(Player1Roster[i], Player2Roster[i])) std::abort();
    }
    return 0;
}

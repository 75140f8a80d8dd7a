// roster_reader FILE...: what the games read from each roster file, one JSON
// line per file: the list of its records, or null when the games refuse it.
// The end-to-end tests read saved files through it, so that they judge a
// file exactly as the games do.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "immortals/roster_file.h"
#include "immortals/tables.h"
#include "tests/fixtures.h"

namespace {

// Quoted: a text as a JSON string, every byte outside printable ASCII as
// the character of that code, as the tests read files (Latin-1).
std::string Quoted(const String& text) {
    std::string quoted = "\"";
    for (int32_t i = 0; i < text.length(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            quoted += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            quoted += escape;
        }
    }
    return quoted + "\"";
}

std::string Record(const Immortal& r) {
    return "{\"name\": " + Quoted(r.name) + ", \"nickname\": " + Quoted(r.nickname) +
           ", \"maxHealth\": " + std::to_string(r.maxHealth) + ", \"health\": " + std::to_string(r.health) +
           ", \"attack\": " + std::to_string(r.attack) + ", \"defense\": " + std::to_string(r.defense) +
           ", \"speed\": " + std::to_string(r.speed) + ", \"age\": " + std::to_string(r.age) +
           ", \"alignment\": " + std::to_string(r.alignment) + ", \"kills\": " + std::to_string(r.kills) +
           ", \"alive\": " + (r.alive ? "1" : "0") + "}";
}

std::string RosterJson(const char* path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return "\"unreadable\"";
    EmptyTable(Player1Roster);
    if (ReadRosterText(file, Player1Roster) != RosterFileState::READ) return "null";
    std::string records = "[";
    for (int32_t i = 0; i < LiveListLength(Player1Roster); ++i) {
        records += (i > 0 ? ", " : "") + Record(Player1Roster[i]);
    }
    return records + "]";
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) std::cout << RosterJson(argv[i]) << '\n';
    return 0;
}

#ifndef THALORIAN_TESTS_FIXTURES_H
#define THALORIAN_TESTS_FIXTURES_H

#include <cstdint>
#include <sstream>
#include <string>

#include "immortals/immortal.h"
#include "immortals/roster_file.h"
#include "immortals/tables.h"
#include "toolkit/saved_files.h"

// Stats of a test immortal, in record order.
struct Stats {
    int32_t maxHealth, health, attack, defense, speed, age, alignment, kills;
    bool alive;
};

// Fill: give a record a name, a nickname and stats.
inline void Fill(Immortal& record, const char* name, const char* nickname, const Stats& s) {
    record.name = name;
    record.nickname = nickname;
    record.maxHealth = s.maxHealth;
    record.health = s.health;
    record.attack = s.attack;
    record.defense = s.defense;
    record.speed = s.speed;
    record.age = s.age;
    record.alignment = s.alignment;
    record.kills = s.kills;
    record.alive = s.alive;
}

// EmptyTable: every slot back to a new, empty record.
inline void EmptyTable(Vector<Immortal>& table) {
    for (int32_t i = 0; i < table.length(); ++i) Fill(table[i], "", "", {0, 0, 0, 0, 0, 0, 0, 0, false});
}

// FreshGame: all game tables empty and no file held, as when a program starts.
inline void FreshGame() {
    ReleaseSavedFiles();
    EmptyTable(Roster);
    EmptyTable(Player1Roster);
    EmptyTable(Player2Roster);
}

// HoldRosterFiles: a game that found none of its files: each is held, so
// that a save may create it, and every table is empty.
inline void HoldRosterFiles() {
    for (const char* path : {"immortals.dat", "player1.dat", "player2.dat"}) {
        std::string text, reason;
        ReadSavedFile(path, text, LARGEST_ROSTER_FILE, reason);
    }
    EmptyTable(Roster);
    EmptyTable(Player1Roster);
    EmptyTable(Player2Roster);
}

// StatsOf: a record's stats, without its names.
inline Stats StatsOf(const Immortal& r) {
    return {r.maxHealth, r.health, r.attack, r.defense, r.speed, r.age, r.alignment, r.kills, r.alive};
}

// Shown: stats on one line, so that a failed comparison shows every field.
inline std::string Shown(const Stats& s) {
    std::ostringstream text;
    text << s.maxHealth << ' ' << s.health << ' ' << s.attack << ' ' << s.defense << ' ' << s.speed << ' '
         << s.age << ' ' << s.alignment << ' ' << s.kills << ' ' << (s.alive ? "alive" : "dead");
    return text.str();
}

// Shown: a record on one line, its names and its stats.
inline std::string Shown(const Immortal& r) {
    std::ostringstream text;
    text << '"' << r.name << "\" \"" << r.nickname << "\" " << Shown(StatsOf(r));
    return text.str();
}

#endif

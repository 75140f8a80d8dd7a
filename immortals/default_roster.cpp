/*
 * Fills the adventure's Roster table with a fixed starting cast: each built-in row is copied field
 * by field into the next slot from 0, and every one is marked alive.
 */
#include "immortals/default_roster.h"

#include "immortals/tables.h"

namespace {

// The order of its int fields must match the roster rows below: maxHealth first, then health.
struct BuiltIn {
    const char* name;
    const char* nickname;
    int32_t maxHealth, health, attack, defense, speed, age, alignment, kills;
};

// The immortals of Paris when a new adventure begins. Tobias Wren comes in a
// little above his full health.
const BuiltIn DEFAULT_ROSTER[] = {
    {"Tobias Wren", "Wren", 1721, 1725, 98, 109, 23, 409, 10000, 165},
    {"Emmet Pryce", "Emmet", 30, 30, 1, 11, 2, 25, 150, 2},
    {"Garrow Teague", "Garrow", 954, 954, 45, 50, 11, 483, 11000, 265},
    {"Oskavar", "Oskavar", 1231, 1231, 43, 54, 12, 5000, 1500, 452},
    {"Liselle", "Liselle", 243, 243, 21, 32, 26, 1000, 350, 84},
    {"Silas Morrow", "Silas", 2654, 2654, 135, 111, 23, 486, -5500, 668},
    {"The Varn", "Varn", 832, 832, 45, 45, 10, 3000, -5000, 215},
    {"Dravik", "Dravik", 453, 453, 24, 31, 12, 575, -2000, 150},
    {"Anselm", "Anselm", 231, 231, 19, 24, 10, 2000, 1500, 102},
    {"Rupert Ashgrove", "Ashgrove", 80, 80, 8, 15, 5, 800, 1800, 109},
    {"Nico Palumbo", "Nico", 15, 15, 1, 10, 2, 100, -500, 0},
};

}  // namespace

void BuildDefaultRoster() {
    int32_t slot = 0;
    for (const BuiltIn& row : DEFAULT_ROSTER) {
        // Writes slots 0 to 10 only; the table must hold at least eleven, and later slots are left
        // as they were.
        Immortal& record = Roster[slot++];
        record.name = row.name;
        record.nickname = row.nickname;
        record.maxHealth = row.maxHealth;
        record.health = row.health;
        record.attack = row.attack;
        record.defense = row.defense;
        record.speed = row.speed;
        record.age = row.age;
        record.alignment = row.alignment;
        record.kills = row.kills;
        // Alive is set here since the rows carry no such column.
        record.alive = true;
    }
}

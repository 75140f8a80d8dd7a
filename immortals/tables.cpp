/*
 * Holds the three fixed-size immortal tables and the queries on them; each query sees only a
 * table's live list, the named slots before the first empty name.
 */
#include "immortals/tables.h"

Vector<Immortal> Roster(ROSTER_SLOTS);

Vector<Immortal> Player1Roster(ROSTER_SLOTS);
Vector<Immortal> Player2Roster(ROSTER_SLOTS);

int32_t LiveListLength(const Vector<Immortal>& table) {
    int32_t length = 0;
    while (length < table.length() && table[length].name != "") ++length;
    return length;
}

bool HasLivingImmortal(const Vector<Immortal>& table) {
    const int32_t live = LiveListLength(table);
    for (int32_t i = 0; i < live; ++i) {
        if (table[i].alive) return true;
    }
    return false;
}

bool IsLastAlive(const Vector<Immortal>& table) {
    const int32_t inUse = LiveListLength(table);
    int32_t dead = 0;
    for (int32_t i = 0; i < inUse; ++i) {
        if (!table[i].alive) ++dead;
    }
    // An empty list gives false, since 0 dead plus 1 is not 0; three in use with one dead also
    // gives false.
    return dead + 1 == inUse;
}

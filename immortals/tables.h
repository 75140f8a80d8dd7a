#ifndef THALORIAN_IMMORTALS_TABLES_H
#define THALORIAN_IMMORTALS_TABLES_H

#include <cstdint>

#include "immortals/immortal.h"
#include "toolkit/vector.h"

const int32_t ROSTER_SLOTS = 50;

// The adventure's immortals.
extern Vector<Immortal> Roster;

// The duel's two players' immortals.
extern Vector<Immortal> Player1Roster;
extern Vector<Immortal> Player2Roster;

// LiveListLength: how many slots, from slot 0, hold immortals: the list
// ends at the first empty name, or after the last slot.
int32_t LiveListLength(const Vector<Immortal>& table);

// HasLivingImmortal: at least one immortal of the table's live list still
// lives.
bool HasLivingImmortal(const Vector<Immortal>& table);

// IsLastAlive: exactly one immortal of the table's live list still lives.
bool IsLastAlive(const Vector<Immortal>& table);

#endif

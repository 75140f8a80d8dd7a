#ifndef THALORIAN_IMMORTALS_TABLES_H
#define THALORIAN_IMMORTALS_TABLES_H

#include <cstdint>

#include "immortals/immortal.h"
#include "toolkit/vector.h"

const int32_t ROSTER_SLOTS = 50;

// The adventure's immortals, and the slot of the one the player plays.
extern Vector<Immortal> Roster;
extern int32_t currentPlayer;

// The duel's two players' immortals, and the slot each of them fights with.
extern Vector<Immortal> Player1Roster;
extern Vector<Immortal> Player2Roster;
extern int32_t player1;
extern int32_t player2;

// LiveListLength: how many slots, from slot 0, hold immortals: the list
// ends at the first empty name, or after the last slot.
int32_t LiveListLength(const Vector<Immortal>& table);

// BuildDefaultRoster: the eleven immortals a new adventure starts with.
void BuildDefaultRoster();

#endif

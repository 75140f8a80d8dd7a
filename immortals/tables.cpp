#include "immortals/tables.h"

Vector<Immortal> Roster(ROSTER_SLOTS);
int32_t currentPlayer = 0;

Vector<Immortal> Player1Roster(ROSTER_SLOTS);
Vector<Immortal> Player2Roster(ROSTER_SLOTS);
int32_t player1 = 0;
int32_t player2 = 0;

int32_t LiveListLength(const Vector<Immortal>& table) {
    int32_t length = 0;
    while (length < table.length() && table[length].name != "") ++length;
    return length;
}

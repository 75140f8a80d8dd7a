#ifndef THALORIAN_IMMORTALS_IMMORTAL_H
#define THALORIAN_IMMORTALS_IMMORTAL_H

#include <cstdint>

#include "toolkit/string.h"

// Immortal: every character of both games, the player included. Records
// live in their table slot and are changed there, field by field; none is
// ever copied.
struct Immortal {
    String name;      // full name; "" marks an empty slot
    String nickname;  // what other characters call him
    int32_t maxHealth = 0;
    int32_t health = 0;
    int32_t attack = 0;
    int32_t defense = 0;
    int32_t speed = 0;
    int32_t age = 0;
    int32_t alignment = 0;  // above 0 Good, 0 Neutral, below 0 Evil
    int32_t kills = 0;
    bool alive = false;

    Immortal() = default;
    Immortal(const Immortal&) = delete;
    Immortal& operator=(const Immortal&) = delete;
};

// IsThePlayer: the record is the player's own, the one he signed in as.
// Records are never copied, so a record is known by the slot it lives in;
// another immortal may bear the player's very name.
inline bool IsThePlayer(const Immortal& record, const Immortal& player) { return &record == &player; }

#endif

#ifndef THALORIAN_IMMORTALS_ROSTER_LIST_H
#define THALORIAN_IMMORTALS_ROSTER_LIST_H

#include <cstdint>

// How a numbered list of the roster shows the dead.
enum class DeadMark { NONE, DECEASED };

// ListRoster: every immortal of the roster by number, the player and the
// dead included; the list stops for a key after each full page. Returns
// how many were listed.
int32_t ListRoster(int32_t pageLength, DeadMark mark);

#endif

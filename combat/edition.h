#ifndef THALORIAN_COMBAT_EDITION_H
#define THALORIAN_COMBAT_EDITION_H

// Edition: which game is telling the fight: the adventure speaks to its one
// player, the duel to both.
enum class Edition { ADVENTURE, DUEL };

#endif

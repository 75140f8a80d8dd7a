#ifndef THALORIAN_COMBAT_EDITION_H
#define THALORIAN_COMBAT_EDITION_H

// Edition: which game is telling the fight. The adventure speaks to its one
// player and celebrates only the last victory; the duel speaks about both
// players and always shows the trophy.
enum class Edition { ADVENTURE, DUEL };

#endif

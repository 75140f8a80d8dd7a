#ifndef THALORIAN_COMBAT_QUICKENING_SCREEN_H
#define THALORIAN_COMBAT_QUICKENING_SCREEN_H

#include <cstdint>

// QuickeningScreen: the victor walks in, the quickening strikes him, and he
// stands alone; when he is the last one standing he ends holding up the
// trophy (the adventure's last immortal alive, and every duel's victor).
void QuickeningScreen(int32_t loserKills, bool lastOneStanding);

#endif

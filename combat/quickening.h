#ifndef THALORIAN_COMBAT_QUICKENING_H
#define THALORIAN_COMBAT_QUICKENING_H

#include <cstdint>

#include "immortals/immortal.h"

// The quickening: what a victor takes from the immortal whose head he took,
// and the screen that shows it striking him.

// ApplyQuickening: the beheaded loser is dead, and the victor takes a share
// of his power.
void ApplyQuickening(Immortal& victor, Immortal& loser);

// QuickeningScreen: the victor walks in, the quickening strikes him, and he
// stands alone; when he is the last one standing he ends holding up the
// trophy (the adventure's last immortal alive, and every duel's victor).
void QuickeningScreen(int32_t loserKills, bool lastOneStanding);

#endif

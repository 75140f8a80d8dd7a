#ifndef THALORIAN_COMBAT_PICTURES_H
#define THALORIAN_COMBAT_PICTURES_H

#include <cstdint>

#include "combat/edition.h"

// QuickeningScreen: the victor walks in, the quickening strikes him, and he
// stands alone; the last victory ends on the trophy. The adventure shows the
// trophy only to the last immortal alive, the duel always.
void QuickeningScreen(int32_t loserKills, Edition edition = Edition::ADVENTURE);

// FinalVictory: the prize of the last immortal, then the credits.
void FinalVictory();

// Credits: the slow roll of the credits, ending in "THE END".
void Credits();

#endif

#ifndef THALORIAN_COMBAT_QUICKENING_GAINS_H
#define THALORIAN_COMBAT_QUICKENING_GAINS_H

#include "immortals/immortal.h"

// ApplyQuickening: the beheaded loser is dead, and the victor takes a share
// of his power.
void ApplyQuickening(Immortal& victor, Immortal& loser);

#endif

#ifndef THALORIAN_COMBAT_QUICKENING_GAINS_H
#define THALORIAN_COMBAT_QUICKENING_GAINS_H

#include "immortals/immortal.h"

// ApplyQuickening: the victor takes a share of the beheaded loser's power.
void ApplyQuickening(Immortal& victor, const Immortal& loser);

#endif

#ifndef THALORIAN_COMBAT_BEHEADING_H
#define THALORIAN_COMBAT_BEHEADING_H

#include <functional>

#include "immortals/immortal.h"

// TakeHead: what follows a head taken by a player, in both editions: the
// loser is dead, the victor takes his share of the loser's power, and the
// quickening strikes the victor. `lastOneStanding`, asked once the loser is
// dead, says whether the victor is the last one standing, who ends the
// screen holding up the trophy.
void TakeHead(Immortal& victor, Immortal& loser, const std::function<bool()>& lastOneStanding);

#endif

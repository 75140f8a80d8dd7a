/*
 * Gives the victor his gains, then plays the quickening screen with the loser's kill count.
 */
#include "combat/beheading.h"

#include "combat/quickening_gains.h"
#include "combat/quickening_screen.h"

void TakeHead(Immortal& victor, Immortal& loser, const std::function<bool()>& lastOneStanding) {
    ApplyQuickening(victor, loser);
    QuickeningScreen(loser.kills, lastOneStanding());
}

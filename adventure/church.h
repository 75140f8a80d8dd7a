#ifndef THALORIAN_ADVENTURE_CHURCH_H
#define THALORIAN_ADVENTURE_CHURCH_H

#include "immortals/immortal.h"

// Church: holy ground, where a weak player trains at the priest's card
// table: up to twenty hands a run, each hand won making him stronger.
// Never ends the game.
bool Church(Immortal& player);

#endif

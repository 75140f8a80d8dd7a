#ifndef THALORIAN_ADVENTURE_TELEPHONE_H
#define THALORIAN_ADVENTURE_TELEPHONE_H

#include "immortals/immortal.h"

// UsePhone: the bar's phone: the player calls an immortal and perhaps
// challenges him.
void UsePhone(const Immortal& player);

#endif

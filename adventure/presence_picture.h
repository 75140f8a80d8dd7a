#ifndef THALORIAN_ADVENTURE_PRESENCE_PICTURE_H
#define THALORIAN_ADVENTURE_PRESENCE_PICTURE_H

#include "toolkit/picture.h"

// The buzz another immortal's presence sets off: 53 lines, 72 to 78 columns.
extern const Picture PRESENCE_PICTURE;

// ShowPresence: the buzz of another immortal close by, four times over.
void ShowPresence();

#endif

#ifndef THALORIAN_COMBAT_QUICKENING_PICTURES_H
#define THALORIAN_COMBAT_QUICKENING_PICTURES_H

#include "toolkit/picture.h"

// The swordsman who walks in after a beheading (23 lines, 22 or 23 columns).
extern const Picture WALKING_FIGURE;
// The quickening strikes: lightning, then bolts, then sparks (23 lines each).
extern const Picture QUICKENING_FRAME_1;
extern const Picture QUICKENING_FRAME_2;
extern const Picture QUICKENING_FRAME_3;
// Only for a loser who had taken many heads himself.
extern const Picture QUICKENING_FRAME_4;
// The victor standing alone, sword point down.
extern const Picture CLOSING_PICTURE;
// The victor holding up his trophy when he is the last one.
extern const Picture TROPHY_PICTURE;

#endif

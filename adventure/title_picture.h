#ifndef THALORIAN_ADVENTURE_TITLE_PICTURE_H
#define THALORIAN_ADVENTURE_TITLE_PICTURE_H

#include "toolkit/picture.h"

// The game's name in large letters, the blank line and the subtitle line.
extern const Picture TITLE_PICTURE;

#endif

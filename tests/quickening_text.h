#ifndef THALORIAN_TESTS_QUICKENING_TEXT_H
#define THALORIAN_TESTS_QUICKENING_TEXT_H

#include <string>

#include "combat/quickening_pictures.h"
#include "tests/rig.h"

// QuickeningText: the quickening screen as a transcript: the walk-in, the
// storm (its fourth frame only for a loser of many kills), the closing
// picture and, for the last immortal or in the duel, the trophy.
inline std::string QuickeningText(bool fourthFrame, bool trophy) {
    // He walks in over fourteen screens, two columns further each time.
    const int WALK[] = {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28};
    std::string text;
    for (const int margin : WALK) text += Clear() + PictureText(WALKING_FIGURE, margin) + "[pause 200]";
    text += "[pause 700]" + Clear();
    text += PictureText(QUICKENING_FRAME_1) + "[pause 300]" + Clear();
    text += PictureText(QUICKENING_FRAME_2) + "[pause 300]" + Clear();
    text += PictureText(QUICKENING_FRAME_3) + "[pause 500]" + Clear();
    if (fourthFrame) text += PictureText(QUICKENING_FRAME_4) + "[pause 700]" + Clear();
    text += PictureText(CLOSING_PICTURE);
    if (trophy) text += "[pause 3000]" + Clear() + PictureText(TROPHY_PICTURE);
    return text + "[key]";
}

#endif

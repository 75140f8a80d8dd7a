/*
 * Plays the quickening as timed frames: the victor walks in, three or four flashes strike, then he
 * stands alone, and the screen holds until a key.
 */
#include "combat/quickening_screen.h"

#include "combat/quickening_pictures.h"
#include "toolkit/console.h"

namespace {

const int32_t MANY_HEADS = 150;  // a loser with more kills feeds a fiercer storm

void WalkIn() {
    // Fourteen steps, margin 2 to 28, at 200 ms each: about 2.8 seconds.
    for (int margin = 2; margin <= 28; margin += 2) {
        ClearScreen();
        PrintPicture(WALKING_FIGURE, margin);
        Delay(200);
    }
}

void Flash(const Picture& frame, int milliseconds) {
    PrintPicture(frame);
    Delay(milliseconds);
    ClearScreen();
}

}  // namespace

void QuickeningScreen(int32_t loserKills, bool lastOneStanding) {
    WalkIn();
    Delay(700);
    ClearScreen();
    Flash(QUICKENING_FRAME_1, 300);
    Flash(QUICKENING_FRAME_2, 300);
    Flash(QUICKENING_FRAME_3, 500);
    // Needs more than 150: exactly 150 skips it.
    if (loserKills > MANY_HEADS) Flash(QUICKENING_FRAME_4, 700);
    PrintPicture(CLOSING_PICTURE);
    if (lastOneStanding) {
        Delay(3000);
        ClearScreen();
        PrintPicture(TROPHY_PICTURE);
    }
    WaitForKey();
}

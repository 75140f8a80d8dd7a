/*
 * Applies a beheaded loser's gains to the victor and plays the quickening's timed screen; the
 * screen needs only the loser's kill count and whether the victor is the last standing.
 */
#include "combat/quickening.h"

#include "combat/quickening_pictures.h"
#include "toolkit/console.h"
#include "toolkit/dice.h"
#include "toolkit/numbers.h"

void ApplyQuickening(Immortal& victor, Immortal& loser) {
    loser.alive = false;
    const int32_t luck = (random(4) + 1) / 4;  // one chance in four of a little more
    victor.attack = WrapAdd(victor.attack, loser.attack / 4 + luck);
    // A quarter of what the loser had above 10: 50 gives 10, but 5 gives -5/4 = -1 and lowers the
    // victor's.
    victor.defense = WrapAdd(victor.defense, Wrap32(int64_t{loser.defense} - 10) / 4);
    victor.maxHealth = WrapAdd(victor.maxHealth, loser.maxHealth / 4);
    victor.speed = WrapAdd(victor.speed, loser.speed / 4);
    // Minus a quarter of the loser's: taking an evil -5000 head adds 1250.
    victor.alignment = WrapAdd(victor.alignment, Wrap32(-int64_t{loser.alignment}) / 4);
    victor.health = victor.maxHealth;
    victor.kills = WrapAdd(victor.kills, 1);
}

namespace {

const int32_t MANY_HEADS = 150;  // a loser with more kills feeds a fiercer storm

void WalkIn() {
    for (int margin = 2; margin <= 28; margin += 2) {
        ClearScreen();
        PrintPicture(WALKING_FIGURE, margin);
        Delay(200);
    }
}

void Flash(const Picture& frame, int milliseconds) {
    PrintPicture(frame);
    Delay(milliseconds);
    // Cleared after the wait, so each frame starts on a blank screen.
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
    if (loserKills > MANY_HEADS) Flash(QUICKENING_FRAME_4, 700);
    PrintPicture(CLOSING_PICTURE);
    if (lastOneStanding) {
        Delay(3000);
        ClearScreen();
        PrintPicture(TROPHY_PICTURE);
    }
    WaitForKey();
}

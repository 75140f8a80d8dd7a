/*
 * Defines the presence picture and ShowPresence, which other places call just before another
 * immortal appears. The picture is a fixed table of 53 raw string rows. Raw strings keep the art's
 * backslashes exactly as drawn, with no escaping. Each row pairs the left part of the drawing, a
 * diamond crossed by trails of asterisks, with a narrow column on the right beyond a bar. In that
 * column, words such as "someone is near", "immortal", "steel" and "blade" are spelled out, broken
 * apart or repeated. ShowPresence prints the whole table several times and then clears the screen.
 */
#include "adventure/presence_picture.h"

#include "toolkit/console.h"

// The buzz of another immortal near: crossing star-trails, a diamond, and words coming apart.
static const char* const presenceLines[] = {
    R"ART(                    **    /\    **                       |                  )ART",
    R"ART(                      ** /  \ **                         |    someone       )ART",
    R"ART(                        /*  *\                           |        is near   )ART",
    R"ART(                       /  **  \                          |                  )ART",
    R"ART(                      / **  ** \                         |  SOMEONE IS NEAR )ART",
    R"ART(                     /**      **\                        |                  )ART",
    R"ART(                    /*          *\                       |   s ome one  is  )ART",
    R"ART(                  */              \*                     |    NEARNEARNEAR  )ART",
    R"ART(                **/                \**                   |         n e a r  )ART",
    R"ART(              ** /                  \ **                 |   an other       )ART",
    R"ART(            **  /                    \  **               |        o ne      )ART",
    R"ART(          **   /                      \   **             |  ANOTHER ANOTHER )ART",
    R"ART(        **    /                        \    **           |     i    m    m  )ART",
    R"ART(      **     /                          \     **         |   mor   tal      )ART",
    R"ART(     *      /                            \      *        | NNNNNNNNNNNNNNNNN)ART",
    R"ART(     **    /                              \    **        |    s   t   e     )ART",
    R"ART(       ** /                                \ **          |         e   l    )ART",
    R"ART(         /*                                *\            |   STEEL STE EL   )ART",
    R"ART(        /  **                            **  \           |      c  l o      )ART",
    R"ART(       /     **                        **     \          |     se    r      )ART",
    R"ART(      /        **                    **        \         | EEEEEEEEEEEEEEEEE)ART",
    R"ART(     /           **                **           \        |   w   h    o     )ART",
    R"ART(    /              **            **              \       |         ?        )ART",
    R"ART(   /                 **        **                 \      |   WHO  WHO  WH O )ART",
    R"ART(  /                    **    **                    \     |  h    e   r e    )ART",
    R"ART( /                       ****                       \    |      HERE HE  RE )ART",
    R"ART(/                        ****                        \   | RRRRRRRRRRRRRRRRR)ART",
    R"ART( \                     **    **                     /    |   cl    os   er  )ART",
    R"ART(  \                  **        **                  /     |        CLOS  ER  )ART",
    R"ART(   \               **            **               /      |    o   n      e  )ART",
    R"ART(    \            **                **            /       |   O  NE   O NE   )ART",
    R"ART(     \         **                    **         /        | IIIIIIIIIIIIIIIII)ART",
    R"ART(      \      **                        **      /         |    imm    ort    )ART",
    R"ART(       \   **                            **   /          |           al     )ART",
    R"ART(        \**                                **/           |  IMMO RTAL  IMM  )ART",
    R"ART(       **\                                  /**          |      b   l   a   )ART",
    R"ART(     **   \                                /   **        |   de     b  la   )ART",
    R"ART(    *      \                              /      *       | BLA  DE  BL  ADE )ART",
    R"ART(    **      \                            /      **       | AAAAAAAAAAAAAAAAA)ART",
    R"ART(      **     \                          /     **         |    n   e    r    )ART",
    R"ART(        **    \                        /    **           |   a       e      )ART",
    R"ART(          **   \                      /   **             |    NE  AR  N  E  )ART",
    R"ART(            **  \                    /  **               |   s    o  m      )ART",
    R"ART(              ** \                  / **                 |       e          )ART",
    R"ART(                **\                /**                   | MMMMMMMMMMMMMMMMM)ART",
    R"ART(                  *\              /*                     |   o        n     )ART",
    R"ART(                    \*          */                       |       e          )ART",
    R"ART(                     \**      **/                        |   an    oth      )ART",
    R"ART(                      \ **  ** /                         |            er    )ART",
    R"ART(                       \  **  /                          |    n     e   a   )ART",
    R"ART(                        \*  */                           |  r               )ART",
    R"ART(                      ** \  / **                         |         s        )ART",
    R"ART(                    **    \/    **                       |                  )ART",
};
// The row count is written out by hand rather than taken from the array, so adding or removing a
// row of art means changing this 53 to match.
const Picture PRESENCE_PICTURE = {presenceLines, 53};

// The copies scroll past as one long burst before the scene resumes.
void ShowPresence() {
    // Four copies come to 4 × 53 = 212 lines back to back. ClearScreen afterwards wipes them, so
    // the caller's next text starts on an empty screen.
    for (int copy = 0; copy < 4; ++copy) PrintPicture(PRESENCE_PICTURE);
    ClearScreen();
}

/*
 * Holds the title screen as a Picture: a static array of raw string literals, one per screen line,
 * plus the number of lines the Picture reads. Raw literals let the backslashes of the lettering
 * stand without escapes. Every line but the last keeps the same width, so the art stays aligned.
 * The last line, the subtitle, is shorter.
 */
#include "adventure/title_picture.h"

// THALORIAN in large letters under a drawn sword, then the Morvantide subtitle.
static const char* const titleLines[] = {
    R"ART(                                                          _        )ART",
    R"ART(   ______________________________________________________| |_____/\)ART",
    R"ART(   \_____________________________________________________| |_____\/)ART",
    R"ART(       __________    __    __          __          __    |_|       )ART",
    R"ART(      |___    ___|  |  |  |  |        /  \        |  |             )ART",
    R"ART(          |  |      |  |  |  |       /    \       |  |             )ART",
    R"ART(          |  |      |  |__|  |      /  /\  \      |  |             )ART",
    R"ART(          |  |      |   __   |     /  /__\  \     |  |             )ART",
    R"ART(          |  |      |  |  |  |    /  ______  \    |  |             )ART",
    R"ART(          |  |      |  |  |  |   /  /      \  \   |  |_____        )ART",
    R"ART(          |__|      |__|  |__|  /__/        \__\  |________|       )ART",
    R"ART(   ________     _________     __          __          ___     __   )ART",
    R"ART(  /  ____  \   |   ____  \   |  |        /  \        |   \   |  |  )ART",
    R"ART( |  /    \  |  |  |    \  |  |  |       /    \       |    \  |  |  )ART",
    R"ART( |  |    |  |  |  |____/  |  |  |      /  /\  \      |  |\ \ |  |  )ART",
    R"ART( |  |    |  |  |   __   _/   |  |     /  /__\  \     |  | \ \|  |  )ART",
    R"ART( |  |    |  |  |  |  \  \    |  |    /  ______  \    |  |  \    |  )ART",
    R"ART( |  \____/  |  |  |   \  \   |  |   /  /      \  \   |  |   \   |  )ART",
    R"ART(  \________/   |__|    \__\  |__|  /__/        \__\  |__|    \__|  )ART",
    R"ART(                                                                   )ART",
    R"ART(                        Morvantide)ART",
};
// 21 is the count of entries in titleLines. Adding or removing a line means changing it too, or
// the Picture stops short or reads past the array.
const Picture TITLE_PICTURE = {titleLines, 21};

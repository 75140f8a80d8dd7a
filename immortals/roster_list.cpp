/*
 * Prints the roster's live list numbered from 1, pausing between pages and marking the dead only
 * when asked.
 */
#include "immortals/roster_list.h"

#include <ostream>

#include "immortals/tables.h"
#include "toolkit/console.h"

int32_t ListRoster(int32_t pageLength, DeadMark mark) {
    const int32_t live = LiveListLength(Roster);
    for (int32_t i = 0; i < live; ++i) {
        // With pageLength 20, the wait comes before entries 21 and 41, never before the first.
        if (i > 0 && i % pageLength == 0) WaitForKey();
        Out() << i + 1 << ". " << Roster[i].name;
        if (mark == DeadMark::DECEASED && !Roster[i].alive) Out() << "  -Deceased-  ";
        Out() << std::endl;
    }
    return live;
}

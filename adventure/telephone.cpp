#include "adventure/telephone.h"

#include <ostream>

#include "adventure/boathouse.h"
#include "adventure/challenge.h"
#include "immortals/roster_list.h"
#include "immortals/tables.h"
#include "toolkit/console.h"

namespace {

const int32_t PHONE_BOOK_PAGE = 23;  // names per page of the bar's phone book
const int32_t CHALLENGE = 1;

void Ring() {
    for (int ring = 0; ring < 3; ++ring) {
        Delay(1000);
        Out() << "Ring\a" << std::endl;
    }
    Out() << std::endl;
    Delay(500);
}

// Answers: the dead and the player himself cannot pick up, and the
// boathouse's owner is only ever met at his boathouse.
bool Answers(int32_t called, int32_t currentPlayer) {
    return Roster[called].alive && called != currentPlayer && called != BOATHOUSE_OWNER;
}

void Challenge(int32_t called) {
    Out() << Roster[called].nickname << " says, \"Oh really, well then meet me at ";
    ArrangeFight(called);
}

void Talk(int32_t called, int32_t currentPlayer) {
    Out() << "\"Hello, " << Roster[called].nickname << " speaking.\"" << std::endl << std::endl;
    Out() << "1. Say, \"I, " << Roster[currentPlayer].name << " challenge you to a fight.\"" << std::endl;
    Out() << "2. Say, \"How's it going?\"" << std::endl;
    Out() << "Selection: ";
    if (GetInt(1, 2) == CHALLENGE) {
        Challenge(called);
    } else {
        Out() << "\"Good, how about you? OK then, then talk to you later.\"" << std::endl << std::endl;
    }
}

}  // namespace

void UsePhone(int32_t currentPlayer) {
    Out() << std::endl << std::endl << "Who do you wish to call?" << std::endl;
    const int32_t listed = ListRoster(PHONE_BOOK_PAGE, DeadMark::DECEASED);
    if (listed == 0) return;  // an empty phone book
    Out() << "Enter selection: ";
    const int32_t called = GetInt(1, listed) - 1;
    Out() << "You decide to phone " << Roster[called].name << "." << std::endl << std::endl;
    Ring();
    if (Answers(called, currentPlayer)) {
        Talk(called, currentPlayer);
    } else {
        Out() << "Nobody answers." << std::endl << std::endl;
    }
    WaitForKey();
}

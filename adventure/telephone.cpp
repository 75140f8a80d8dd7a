/*
 * Runs the bar's telephone. UsePhone shows the roster as a phone book, reads a choice, plays the
 * rings, then either reports that nobody answers or lets the immortal talk. In the talk, choice 1
 * gets a meeting place from ArrangeFight and names it; choice 2 is small talk that changes
 * nothing. Every call that reaches the rings ends with a key wait, whichever way it went.
 */
#include "adventure/telephone.h"

#include <ostream>

#include "adventure/boathouse.h"
#include "adventure/challenge.h"
#include "immortals/roster_list.h"
#include "immortals/tables.h"
#include "toolkit/console.h"

namespace {

const int32_t PHONE_BOOK_PAGE = 23;  // names per page of the bar's phone book
// The number of the challenge line in Talk's two-item menu; any other answer is small talk.
const int32_t CHALLENGE = 1;

// Three rings one second apart, each with the bell character, then a blank line and a half-second
// pause before the answer.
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
bool Answers(int32_t called, const Immortal& player) {
    return Roster[called].alive && !IsThePlayer(Roster[called], player) && called != BOATHOUSE_OWNER;
}

void Challenge(int32_t called) {
    const Place place = ArrangeFight(called);
    Out() << Roster[called].nickname << " says, \"Oh really, well then meet me at " << MeetingPlaceName(place)
          << ".\"" << std::endl << std::endl;
}

void Talk(int32_t called, const Immortal& player) {
    Out() << "\"Hello, " << Roster[called].nickname << " speaking.\"" << std::endl << std::endl;
    Out() << "1. Say, \"I, " << player.name << " challenge you to a fight.\"" << std::endl;
    Out() << "2. Say, \"How's it going?\"" << std::endl;
    Out() << "Selection: ";
    if (GetInt(1, 2) == CHALLENGE) {
        Challenge(called);
    } else {
        Out() << "\"Good, how about you? OK then, then talk to you later.\"" << std::endl << std::endl;
    }
}

}  // namespace

void UsePhone(const Immortal& player) {
    Out() << std::endl << std::endl << "Who do you wish to call?" << std::endl;
    const int32_t listed = ListRoster(PHONE_BOOK_PAGE, DeadMark::DECEASED);
    // With nothing listed, GetInt(1, 0) would have no valid answer, so the call ends before any
    // prompt.
    if (listed == 0) return;  // an empty phone book
    Out() << "Enter selection: ";
    // The menu number minus one is used directly as the Roster index, so entry 3 calls Roster[2].
    const int32_t called = GetInt(1, listed) - 1;
    Out() << "You decide to phone " << Roster[called].name << "." << std::endl << std::endl;
    Ring();
    if (Answers(called, player)) {
        Talk(called, player);
    } else {
        Out() << "Nobody answers." << std::endl << std::endl;
    }
    WaitForKey();
}

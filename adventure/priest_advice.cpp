/*
 * Lets the priest question risky moves, and may flip the player's move when he takes it back.
 */
#include "adventure/priest_advice.h"

#include <ostream>

#include "toolkit/console.h"

void PriestAdvice(int32_t total, char& answer) {
    const bool hit = IsYes(answer);
    // Silent unless he hits on 20 or more or stands on 11 or less; standing on 12 passes
    // unchallenged.
    if (!(hit && total >= 20) && !(!hit && total <= 11)) return;
    Out() << "\"But sir, you have " << total << ".\" (In british accent)" << std::endl;
    Out() << "Are you sure? (Y/N): ";
    const char sure = ReadLetter();
    if (IsYes(sure)) {
        Out() << "You say, \"I like to live dangerously.\"" << std::endl;
        WaitForKeyEcho();
        if (!hit) answer = 'N';
    } else {
        Out() << "You say, \"Sorry, my mistake.\"" << std::endl;
        WaitForKeyEcho();
        // Taking it back flips the move: a hit becomes the "no" letter just read, and a stand
        // becomes 'Y'.
        answer = hit ? sure : 'Y';
    }
}

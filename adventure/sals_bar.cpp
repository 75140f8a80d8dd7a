/*
 * Runs Sal's bar, which repeats one menu until the player leaves. Info hands over the Kill
 * Computer. The phone goes to UsePhone, unless a challenge is already pending, in which case it is
 * refused. SalsBar returns false on every path.
 */
#include "adventure/sals_bar.h"

#include <ostream>

#include "adventure/challenge.h"
#include "adventure/telephone.h"
#include "immortals/kill_computer.h"
#include "toolkit/console.h"

namespace {

// GetInt(1, 3) bounds the choice, so anything other than INFO or PHONE can only be 3, which leaves
// the bar.
const int32_t INFO = 1, PHONE = 2;

void Greet(const Immortal& player) {
    Out() << "\"Hey " << player.nickname << ", how's it going?  So what do you need?\""
          << std::endl;
    Out() << "1. Info on immortals." << std::endl;
    Out() << "2. Use the phone." << std::endl;
    Out() << "3. Leave bar." << std::endl;
    Out() << "Enter selection: ";
}

// UseKillComputer: Sal hands over his dossier terminal.
void UseKillComputer() {
    Out() << "Sal gives you the kill computer.  You boot it up..." << std::endl << std::endl << std::endl;
    KillComputer();
}

// RefuseSecondChallenge: one arranged fight at a time.
void RefuseSecondChallenge() {
    Out() << std::endl << "You have already challenged someone to a fight." << std::endl << std::endl;
    WaitForKey();
}

}  // namespace

bool SalsBar(Immortal& player) {
    Out() << "As you approach Sal's, you hear the sounds of a blues band. You walk" << std::endl
          << "in and the place is crowded.  This new guitar player is rippin'.  You see" << std::endl
          << "Sal behind the bar and you go over to talk to him..." << std::endl
          << std::endl;
    WaitForKey();
    // The only way out is the leave choice; after the Kill Computer or the phone, Sal greets the
    // player again.
    for (;;) {
        Greet(player);
        const int32_t choice = GetInt(1, 3);
        if (choice == INFO) {
            UseKillComputer();
        } else if (choice == PHONE) {
            // The challenge holds a single appointment, so the phone is refused while one is
            // pending; otherwise a new one would replace it.
            if (CurrentChallenge().pending) RefuseSecondChallenge();
            else UsePhone(player);
        } else {
            Out() << "\"Alright, see you later.\"" << std::endl << std::endl;
            return false;
        }
    }
}

/*
 * A visit to the boathouse plays one of three scenes. The owner, or the player who holds the
 * owner's roster slot, eats at home. Anyone else meets the owner while he lives, and finds an
 * empty house once he is dead. Taking the owner's head goes through ArrangeFight, which records
 * the single appointment that Rooftop and ParkingLot later keep. Boathouse returns false on every
 * path.
 */
#include "adventure/boathouse.h"

#include <ostream>

#include "adventure/challenge.h"
#include "adventure/presence_picture.h"
#include "immortals/tables.h"
#include "toolkit/console.h"

namespace {

// Menu choice 1 is the challenge. Choice 2, the only other value GetInt(1, 2) lets through, gets
// the polite brush-off.
const int32_t TAKE_HIS_HEAD = 1;

void EatAtHome() {
    Out() << "You walk inside your house and decide to get some eats." << std::endl;
    WaitForKey();
    Out() << "You walk over to the cupboard and eat some croissants." << std::endl;
    WaitForKey();
    Out() << "They are delicious... You feel yourself gaining power." << std::endl;
}

void MeetTheOwner(const Immortal& player) {
    ShowPresence();
    Out() << BOATHOUSE_OWNER_NAME << " walks out of the boathouse, \"What do you want " << player.nickname
          << "?\"" << std::endl;
    Out() << "1. Say, \"I have come to take your head.\"" << std::endl;
    Out() << "2. Say, \"Nothing much, I just wanted to meet the infamous " << BOATHOUSE_OWNER_NAME << ".\""
          << std::endl;
    Out() << "Selection: ";
    if (GetInt(1, 2) != TAKE_HIS_HEAD) {
        Out() << "\"Well I'd like to talk but I'm a little bit busy right now...\"" << std::endl;
        Out() << "He walks back into his boathouse." << std::endl << std::endl;
        return;
    }
    // ArrangeFight records the owner's roster slot and a place picked at random as the pending
    // challenge, and returns the place so that he can name it below.
    const Place place = ArrangeFight(BOATHOUSE_OWNER);
    Out() << "Tobias says, \"Fine with me but we can't fight here..." << std::endl;
    Out() << "Meet me at " << MeetingPlaceName(place) << ".\"" << std::endl << std::endl;
}

}  // namespace

bool Boathouse(Immortal& player) {
    Out() << "You go to the boathouse. " << std::endl;
    WaitForKey();
    // Home for the owner by name, and for the player who holds the owner's
    // slot, so that nobody is ever challenged by himself.
    if (player.name == BOATHOUSE_OWNER_NAME || IsThePlayer(Roster[BOATHOUSE_OWNER], player)) {
        // EatAtHome only prints text: it takes no immortal and changes no stats.
        EatAtHome();
    } else if (Roster[BOATHOUSE_OWNER].alive) {
        MeetTheOwner(player);
    } else {
        Out() << "You enter the previous home of the legendary " << BOATHOUSE_OWNER_NAME << "." << std::endl;
        Out() << "There is nothing much to see here." << std::endl << std::endl;
    }
    // Every branch reaches this line, including the early return from MeetTheOwner when the player
    // declines to fight.
    Out() << "You leave the area." << std::endl << std::endl;
    WaitForKey();
    return false;
}

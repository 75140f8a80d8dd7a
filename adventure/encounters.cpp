#include <ostream>

#include "adventure/challenge.h"
#include "adventure/places.h"
#include "adventure/presence_picture.h"
#include "combat/challengers.h"
#include "combat/fight.h"
#include "immortals/kill_computer.h"
#include "immortals/tables.h"
#include "toolkit/console.h"

namespace {

// A place where immortals fight, and what the player reads there.
struct FightingPlace {
    int32_t code;
    const char* arrival;
    const char* nobodyHere;
    const char* leaving;
};

const FightingPlace ROOFTOP = {PLACE_ROOFTOP, "You have reached the rooftop...", "No one is here.",
                               "You decide to leave the rooftop."};
const FightingPlace PARKING_LOT = {PLACE_PARKING_LOT, "You have reached the underground parking lot...",
                                   "Nobody is here.", "You decide to leave the underground parking lot."};

bool KeepAppointment() {
    const Immortal& player = Roster[currentPlayer];
    ShowPresence();
    Out() << "You hear a voice, \"I have been waiting for you " << player.name << ".\"" << std::endl;
    WaitForKey();
    Out() << std::endl;
    Out() << "You look towards the voice and see " << Roster[challenge.opponent].name << std::endl;
    Out() << std::endl << "He approaches you to attack." << std::endl << std::endl;
    WaitForKey();
    const bool gameOver = Fight(Roster[challenge.opponent]);
    challenge.pending = false;
    return gameOver;
}

bool Ambush() {
    ShowPresence();
    MakeChallenger(challenger);
    Out() << "You hear a voice." << std::endl;
    Out() << "\"Hello " << Roster[currentPlayer].name << ".  You don't know me," << std::endl;
    Out() << "but I am " << challenger.name << " and I must kill you now.\"" << std::endl << std::endl;
    WaitForKey();
    return Fight(challenger);
}

// StrangerComes: strangers only trouble a player with at least two living
// immortals stronger than he is, and even then only now and then.
bool StrangerComes() {
    if (random(10) <= 7) return false;
    return ComputeRanking(Roster[currentPlayer]) > 2;
}

bool Visit(const FightingPlace& place) {
    Out() << place.arrival << std::endl;
    WaitForKey();
    bool gameOver = false;
    if (challenge.pending && challenge.place == place.code) {
        gameOver = KeepAppointment();
    } else if (StrangerComes()) {
        gameOver = Ambush();
    } else {
        Out() << place.nobodyHere << std::endl;
    }
    if (gameOver) return true;
    Out() << place.leaving << std::endl << std::endl;
    WaitForKey();
    return false;
}

}  // namespace

bool Rooftop() { return Visit(ROOFTOP); }

bool ParkingLot() { return Visit(PARKING_LOT); }

void ShowPresence() {
    for (int copy = 0; copy < 4; ++copy) PrintPicture(PRESENCE_PICTURE);
    ClearScreen();
}

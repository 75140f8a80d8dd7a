/*
 * Rooftop and ParkingLot share Visit and differ only in their FightingPlace texts. A pending
 * challenge set for this place is kept first. Failing that, a stranger made by MakeChallenger may
 * attack; otherwise nobody is there. Each path returns Fight's gameOver, and a kept appointment is
 * cleared once fought, whatever the outcome.
 */
#include "adventure/encounters.h"

#include <ostream>

#include "adventure/challenge.h"
#include "adventure/presence_picture.h"
#include "combat/challengers.h"
#include "combat/fight.h"
#include "immortals/kill_computer.h"
#include "immortals/tables.h"
#include "toolkit/console.h"
#include "toolkit/dice.h"

namespace {

// A place where immortals fight, and what the player reads there.
struct FightingPlace {
    // Matched against the pending challenge's place to decide whether the appointment is kept
    // here.
    Place code;
    const char* arrival;
    const char* nobodyHere;
    const char* leaving;
};

const FightingPlace ROOFTOP = {Place::PLACE_ROOFTOP, "You have reached the rooftop...", "No one is here.",
                               "You decide to leave the rooftop."};
const FightingPlace PARKING_LOT = {Place::PLACE_PARKING_LOT, "You have reached the underground parking lot...",
                                   "Nobody is here.", "You decide to leave the underground parking lot."};

bool KeepAppointment(Immortal& player) {
    // Binds to the roster entry itself rather than a copy, so whatever Fight changes in it stays
    // in the roster.
    Immortal& opponent = Roster[CurrentChallenge().opponent];
    ShowPresence();
    Out() << "You hear a voice, \"I have been waiting for you " << player.name << ".\"" << std::endl;
    WaitForKey();
    Out() << std::endl;
    Out() << "You look towards the voice and see " << opponent.name << std::endl;
    Out() << std::endl << "He approaches you to attack." << std::endl << std::endl;
    WaitForKey();
    const bool gameOver = Fight(player, opponent, Roster);
    // Cleared even when the fight ended the game, so an appointment is never kept twice.
    ClearChallenge();
    return gameOver;
}

// Ambush: a stranger, made up for this one fight and forgotten after it.
bool Ambush(Immortal& player) {
    ShowPresence();
    // A local immortal that exists only for this call, unlike the roster opponent of an
    // appointment.
    Immortal challenger;
    MakeChallenger(challenger, player);
    Out() << "You hear a voice." << std::endl;
    Out() << "\"Hello " << player.name << ".  You don't know me," << std::endl;
    Out() << "but I am " << challenger.name << " and I must kill you now.\"" << std::endl << std::endl;
    WaitForKey();
    return Fight(player, challenger, Roster);
}

// StrangerComes: strangers only trouble a player with at least two living
// immortals stronger than he is, and even then only now and then.
bool StrangerComes(const Immortal& player) {
    // Only rolls of random(10) above 7 go on to the ranking check, and the ranking must then
    // exceed 2.
    if (random(10) <= 7) return false;
    return ComputeRanking(player, Roster) > 2;
}

bool Visit(const FightingPlace& place, Immortal& player) {
    Out() << place.arrival << std::endl;
    WaitForKey();
    bool gameOver = false;
    const Challenge& challenge = CurrentChallenge();
    // An appointment here takes precedence over a stranger. An appointment set for the other place
    // leaves this visit open to an ambush.
    if (challenge.pending && challenge.place == place.code) {
        gameOver = KeepAppointment(player);
    } else if (StrangerComes(player)) {
        gameOver = Ambush(player);
    } else {
        Out() << place.nobodyHere << std::endl;
    }
    // When the game is over, the leaving line and its pause are skipped.
    if (gameOver) return true;
    Out() << place.leaving << std::endl << std::endl;
    WaitForKey();
    return false;
}

}  // namespace

bool Rooftop(Immortal& player) { return Visit(ROOFTOP, player); }

bool ParkingLot(Immortal& player) { return Visit(PARKING_LOT, player); }

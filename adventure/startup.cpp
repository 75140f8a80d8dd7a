/*
 * Drives a whole run in a fixed order: start the program, seed the dice, load the roster, show the
 * title and introduction, sign in, play the adventure, save the roster. The exit status is 1 when
 * the roster cannot be read or saved, and 0 otherwise.
 */
#include "adventure/startup.h"

#include <ostream>

#include "adventure/opening.h"
#include "adventure/travel.h"
#include "immortals/roster_file.h"
#include "immortals/sign_in.h"
#include "immortals/tables.h"
#include "toolkit/console.h"
#include "toolkit/dice.h"
#include "toolkit/program.h"

int RunThalorian(const std::string& rosterPath) {
    BeginProgram("thalorian");
    SeedRandom();
    const RosterFileState roster = LoadRoster(rosterPath);
    // An unreadable roster stops with status 1. A refused one stops with status 0 after the
    // message; in both cases nothing is shown, played or saved.
    if (roster == RosterFileState::UNREADABLE) return 1;
    if (roster == RosterFileState::REFUSED) {
        Out() << "You have cheated. Goodbye." << std::endl;
        return 0;
    }
    ShowTitle();
    ShowIntroduction();
    RunAdventure(Roster[SignIn()]);
    // The "saved in" note appears only after a successful save.
    if (!SaveRoster(rosterPath)) return 1;
    NoteAtTerminal("saved in " + PathForPlayer(rosterPath));
    return 0;
}

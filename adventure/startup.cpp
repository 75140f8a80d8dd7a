#include "adventure/startup.h"

#include <ostream>

#include "adventure/opening.h"
#include "adventure/travel.h"
#include "immortals/roster_file.h"
#include "immortals/sign_in.h"
#include "toolkit/console.h"
#include "toolkit/program.h"

int RunThalorian() {
    BeginProgram("thalorian");
    SeedRandom();
    const RosterFileState roster = LoadRoster();
    if (roster == RosterFileState::UNREADABLE) return 1;
    if (roster == RosterFileState::REFUSED) {
        Out() << "You have cheated. Goodbye." << std::endl;
        return 0;
    }
    ShowTitle();
    ShowIntroduction();
    RunAdventure(SignIn());
    return SaveRoster() ? 0 : 1;
}

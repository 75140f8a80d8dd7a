#include <ostream>

#include "adventure/travel.h"
#include "immortals/roster_file.h"
#include "immortals/sign_in.h"
#include "immortals/tables.h"
#include "toolkit/console.h"

int RunThalorian() {
    SeedRandom();
    if (LoadRoster() != 0) {
        Out() << "You have cheated. Goodbye." << std::endl;
        return 0;
    }
    ShowTitle();
    ShowIntroduction();
    currentPlayer = SignIn();
    RunAdventure();
    SaveRoster();
    return 0;
}

#include <ostream>

#include "duel/duel.h"
#include "immortals/kill_computer.h"
#include "immortals/roster_file.h"
#include "immortals/sign_in.h"
#include "immortals/tables.h"
#include "toolkit/console.h"
#include "toolkit/program.h"

namespace {

bool HasLivingImmortal(const Vector<Immortal>& table) {
    const int32_t live = LiveListLength(table);
    for (int32_t i = 0; i < live; ++i) {
        if (table[i].alive) return true;
    }
    return false;
}

// CanFight: a player whose file is missing, or whose immortals are all
// dead, could never sign in; say so instead of asking forever.
bool CanFight(int player, RosterFileState found, const Vector<Immortal>& table) {
    if (found == RosterFileState::MISSING) return false;
    if (HasLivingImmortal(table)) return true;
    Out() << "Player " << player << " has no living immortal." << std::endl;
    return false;
}

// LoadBothFiles: true when both players have an immortal to fight with;
// `unusable` when a file could not be used at all.
bool LoadBothFiles(bool& unusable) {
    const RosterFileState first = LoadPlayerFile(1);
    unusable = first == RosterFileState::UNREADABLE;
    if (unusable) return false;
    const RosterFileState second = LoadPlayerFile(2);
    unusable = second == RosterFileState::UNREADABLE;
    if (unusable) return false;
    if (first == RosterFileState::REFUSED) Out() << "Player 1 cheated." << std::endl;
    if (second == RosterFileState::REFUSED) Out() << "Player 2 cheated." << std::endl;
    bool ready = first != RosterFileState::REFUSED && second != RosterFileState::REFUSED;
    if (ready) {
        const bool oneCanFight = CanFight(1, first, Player1Roster);
        const bool twoCanFight = CanFight(2, second, Player2Roster);
        ready = oneCanFight && twoCanFight;
    }
    if (!ready) Out() << "Exiting program." << std::endl;
    return ready;
}

void PresentFighters() {
    Out() << "Player 1: " << std::endl;
    ShowDossier(Player1Roster[player1], DossierForm::WITHOUT_RANKING);
    Out() << std::endl << std::endl;
    Out() << "Player 2: " << std::endl;
    ShowDossier(Player2Roster[player2], DossierForm::WITHOUT_RANKING);
    WaitForKey();
}

}  // namespace

int RunDuel() {
    BeginProgram("thalorian_duel");
    SeedRandom();
    Out() << "Thalorian: Morvantide 2 player battle edition." << std::endl;
    Out() << "Call player 1's data file player1.dat and player 2's data file player2.dat" << std::endl;
    Out() << "Prepare to battle." << std::endl << std::endl;
    WaitForKey();
    DiscardLine();
    bool unusable = false;
    if (!LoadBothFiles(unusable)) return unusable ? 1 : 0;
    player1 = SignInPlayer(1);
    DiscardLine();
    player2 = SignInPlayer(2);
    PresentFighters();
    Battle();
    return SavePlayerFiles() ? 0 : 1;
}

#include <ostream>

#include "duel/duel.h"
#include "immortals/kill_computer.h"
#include "immortals/roster_file.h"
#include "immortals/sign_in.h"
#include "immortals/tables.h"
#include "toolkit/console.h"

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

// LoadBothFiles: true when both players have an immortal to fight with.
bool LoadBothFiles() {
    RosterFileState first, second;
    const int cheated1 = LoadPlayerFile(1, &first);
    const int cheated2 = LoadPlayerFile(2, &second);
    if (cheated1 == 1) Out() << "Player 1 cheated." << std::endl;
    if (cheated2 == 1) Out() << "Player 2 cheated." << std::endl;
    bool ready = cheated1 == 0 && cheated2 == 0;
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
    SeedRandom();
    Out() << "Thalorian: Morvantide 2 player battle edition." << std::endl;
    Out() << "Call player 1's data file player1.dat and player 2's data file player2.dat" << std::endl;
    Out() << "Prepare to battle." << std::endl << std::endl;
    WaitForKey();
    DiscardLine();
    if (!LoadBothFiles()) return 0;
    player1 = SignInPlayer(1);
    DiscardLine();
    player2 = SignInPlayer(2);
    PresentFighters();
    Battle();
    SavePlayerFile(1);
    SavePlayerFile(2);
    return 0;
}

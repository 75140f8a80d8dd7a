#include "duel/startup.h"

#include <ostream>

#include "duel/battle.h"
#include "immortals/kill_computer.h"
#include "immortals/roster_file.h"
#include "immortals/sign_in.h"
#include "immortals/tables.h"
#include "toolkit/console.h"
#include "toolkit/dice.h"
#include "toolkit/program.h"

namespace {

// CanFight: a player whose file is missing, or whose immortals are all
// dead, could never sign in; say so instead of asking forever.
bool CanFight(int player, RosterFileState found, const Vector<Immortal>& table) {
    if (found == RosterFileState::MISSING) return false;
    if (HasLivingImmortal(table)) return true;
    Out() << "Player " << player << " has no living immortal." << std::endl;
    return false;
}

// LoadPlayer: a player's file; one that is missing is announced, by the
// name the players know from the opening, whatever file it is.
RosterFileState LoadPlayer(int player, const std::string& path) {
    const RosterFileState state = LoadPlayerFile(player, path);
    if (state == RosterFileState::MISSING) {
        Out() << (player == 1 ? "Player1.dat is missing." : "Player2.dat is missing") << std::endl;
        NoteAtTerminal("no file " + PathForPlayer(path) + "; see " + ProgramName() + " --help");
    }
    return state;
}

// What the two files allow: the battle, a quiet end, or an end in error
// (a file that could not be used at all, already reported).
enum class Start { BATTLE, EXIT, ERROR };

Start LoadBothFiles(const std::string& player1File, const std::string& player2File) {
    const RosterFileState first = LoadPlayer(1, player1File);
    if (first == RosterFileState::UNREADABLE) return Start::ERROR;
    const RosterFileState second = LoadPlayer(2, player2File);
    if (second == RosterFileState::UNREADABLE) return Start::ERROR;
    if (first == RosterFileState::REFUSED) Out() << "Player 1 cheated." << std::endl;
    if (second == RosterFileState::REFUSED) Out() << "Player 2 cheated." << std::endl;
    bool ready = first != RosterFileState::REFUSED && second != RosterFileState::REFUSED;
    if (ready) {
        const bool oneCanFight = CanFight(1, first, Player1Roster);
        const bool twoCanFight = CanFight(2, second, Player2Roster);
        ready = oneCanFight && twoCanFight;
    }
    if (ready) return Start::BATTLE;
    Out() << "Exiting program." << std::endl;
    return Start::EXIT;
}

// BesideFirst: the second file's path, or only its name when it lies in
// the first one's folder, as both players' own files do.
std::string BesideFirst(const std::string& first, const std::string& second) {
    const size_t folderEnd = first.rfind('/') + 1;
    const bool beside = second.compare(0, folderEnd, first, 0, folderEnd) == 0 &&
                        second.find('/', folderEnd) == std::string::npos;
    return beside ? second.substr(folderEnd) : PathForPlayer(second);
}

void PresentFighters(const Immortal& first, const Immortal& second) {
    Out() << "Player 1: " << std::endl;
    ShowDossier(first, DossierForm::WITHOUT_RANKING);
    Out() << std::endl << std::endl;
    Out() << "Player 2: " << std::endl;
    ShowDossier(second, DossierForm::WITHOUT_RANKING);
    WaitForKey();
}

}  // namespace

int RunDuel(const std::string& player1File, const std::string& player2File) {
    BeginProgram("thalorian_duel");
    SeedRandom();
    Out() << "Thalorian: Morvantide 2 player battle edition." << std::endl;
    Out() << "Call player 1's data file player1.dat and player 2's data file player2.dat" << std::endl;
    Out() << "Prepare to battle." << std::endl << std::endl;
    WaitForKey();
    DiscardLine();
    switch (LoadBothFiles(player1File, player2File)) {
        case Start::ERROR: return 1;
        case Start::EXIT: return 0;
        case Start::BATTLE: break;
    }
    const int32_t player1 = SignInPlayer(1);
    DiscardLine();
    const int32_t player2 = SignInPlayer(2);
    PresentFighters(Player1Roster[player1], Player2Roster[player2]);
    Battle(Player1Roster[player1], Player2Roster[player2]);
    if (!SavePlayerFiles(player1File, player2File)) return 1;
    NoteAtTerminal("saved in " + PathForPlayer(player1File) + " and " + BesideFirst(player1File, player2File));
    return 0;
}

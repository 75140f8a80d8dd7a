// thalorian_duel: the two-player battle edition.
#include <string>

#include "duel/startup.h"
#include "immortals/roster_file.h"
#include "toolkit/command_line.h"
#include "toolkit/console.h"
#include "toolkit/program.h"

namespace {

#ifdef THALORIAN_PER_PLAYER_ROSTER
// Installed, the duel keeps both players' files in the player's data folder,
// beside the adventure's roster, whichever folder he starts it from.
const bool PER_PLAYER_FILES = true;
const char* const FILES[] = {
    "Fights with player 1's roster player1.dat and player 2's roster player2.dat",
    "in $XDG_DATA_HOME/thalorian/ (~/.local/share/thalorian/ when XDG_DATA_HOME",
    "is unset), or with the two files named, and writes both back after the",
    "battle. Each is a copy of an adventure's roster; to bring your adventure's",
    "immortals, copy its roster there (as player2.dat for player 2):",
    "  cd ~/.local/share/thalorian && cp immortals.dat player1.dat",
    "See thalorian_duel(6).",
    nullptr,
};
#else
// Built in the source tree, the duel plays in the folder it is started from.
const bool PER_PLAYER_FILES = false;
const char* const FILES[] = {
    "Fights with player 1's roster player1.dat and player 2's roster player2.dat",
    "in the current folder, or with the two files named, and writes both back",
    "after the battle. Each is a copy of an adventure's roster: an installed",
    "adventure keeps yours in ~/.local/share/thalorian/immortals.dat.",
    "See thalorian_duel(6).",
    nullptr,
};
#endif

// The players name both their files, or neither.
const FileWords PLAYERS_FILES = {"PLAYER1_FILE PLAYER2_FILE", 2, "name both players' files, or neither",
                                 "only two players fight"};

const ProgramHelp HELP = {
    "thalorian_duel", "Thalorian", THALORIAN_VERSION,
    "The two-player battle edition: two immortals fight one battle at one keyboard.", FILES,
    nullptr, &PLAYERS_FILES,
};

// PlayerFiles: the two files the players named, or their own; false, said
// on standard error, when their folder cannot be made.
bool PlayerFiles(const GameOptions& options, std::string& first, std::string& second) {
    if (!options.files.empty()) {
        first = options.files[0];
        second = options.files[1];
        return true;
    }
    first = PLAYER1_FILE;
    second = PLAYER2_FILE;
    if (!PER_PLAYER_FILES) return true;
    std::string folder;
    if (!PlayerFolderOrSay(HELP.name, GAMES_FOLDER, folder)) return false;
    first = folder + "/" + first;
    second = folder + "/" + second;
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    GameOptions options;
    if (const auto status = ReadCommandLine(argc, argv, HELP, options)) return *status;
    std::string first, second;
    if (!PlayerFiles(options, first, second)) return 1;
    UseKeyHints(options.hints);
    return RunDuel(first, second);
}

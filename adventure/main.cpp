// thalorian: the single-player adventure.
#include <string>

#include "adventure/startup.h"
#include "immortals/roster_file.h"
#include "toolkit/command_line.h"
#include "toolkit/console.h"
#include "toolkit/program.h"

namespace {

#ifdef THALORIAN_PER_PLAYER_ROSTER
// Installed, the game keeps each player's roster in his own data folder,
// whichever folder he starts it from.
const bool PER_PLAYER_ROSTER = true;
const char* const FILES[] = {
    "Keeps your roster of immortals in $XDG_DATA_HOME/thalorian/immortals.dat",
    "(~/.local/share/thalorian/immortals.dat when XDG_DATA_HOME is unset), made",
    "the first time; without it, the game starts from its eleven built-in",
    "immortals. The roster is written back when the game ends. To fight a duel",
    "with your immortals, copy it beside it as player1.dat or player2.dat:",
    "  cd ~/.local/share/thalorian && cp immortals.dat player1.dat",
    "See thalorian(6).",
    nullptr,
};
#else
// Built in the source tree, the game plays in the folder it is started from.
const bool PER_PLAYER_ROSTER = false;
const char* const FILES[] = {
    "Plays in the current folder: reads the roster immortals.dat (without it, the",
    "eleven built-in immortals) and writes it back when the game ends.",
    "See thalorian(6).",
    nullptr,
};
#endif

// The player names another roster with --roster.
const FileOption ROSTER_OPTION = {"--roster", "      --roster FILE  play with the roster FILE"};

const ProgramHelp HELP = {
    "thalorian", "Thalorian", THALORIAN_VERSION,
    "The single-player adventure of immortal swordsmen in present-day Paris.", FILES,
    &ROSTER_OPTION, nullptr,
};

// RosterPath: the roster the player named, or his own; false, said on
// standard error, when his own folder cannot be made.
bool RosterPath(const GameOptions& options, std::string& path) {
    if (!options.files.empty()) {
        path = options.files.front();
        return true;
    }
    if (!PER_PLAYER_ROSTER) {
        path = ROSTER_FILE;
        return true;
    }
    std::string folder;
    if (!PlayerFolderOrSay(HELP.name, GAMES_FOLDER, folder)) return false;
    path = folder + "/" + ROSTER_FILE;
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    GameOptions options;
    if (const auto status = ReadCommandLine(argc, argv, HELP, options)) return *status;
    std::string roster;
    if (!RosterPath(options, roster)) return 1;
    UseKeyHints(options.hints);
    return RunThalorian(roster);
}

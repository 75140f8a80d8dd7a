// thalorian_duel: the two-player battle edition.
#include "duel/startup.h"
#include "immortals/roster_file.h"
#include "toolkit/command_line.h"
#include "toolkit/console.h"

namespace {

const char* const FILES[] = {
    "Fights with player 1's roster player1.dat and player 2's roster player2.dat",
    "in the current folder, or with the two files named, and writes both back",
    "after the battle. Each is a copy of an adventure's roster: an installed",
    "adventure keeps yours in ~/.local/share/thalorian/immortals.dat.",
    "See thalorian_duel(6).",
    nullptr,
};

const ProgramHelp HELP = {
    "thalorian_duel", THALORIAN_VERSION,
    "The two-player battle edition: two immortals fight one battle at one keyboard.", FILES,
    FileWords::TWO_PLAYERS,
};

}  // namespace

int main(int argc, char* argv[]) {
    GameOptions options;
    if (const auto status = ReadCommandLine(argc, argv, HELP, options)) return *status;
    UseKeyHints(options.hints);
    if (options.files.empty()) return RunDuel();
    return RunDuel(options.files[0], options.files[1]);
}

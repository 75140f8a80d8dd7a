// thalorian_duel: the two-player battle edition.
#include "duel/startup.h"
#include "toolkit/command_line.h"
#include "toolkit/console.h"

namespace {

const char* const FILES[] = {
    "Fights in the current folder: reads player 1's roster player1.dat and player",
    "2's roster player2.dat, and writes both back after the battle.",
    "See thalorian_duel(6).",
    nullptr,
};

const ProgramHelp HELP = {
    "thalorian_duel", THALORIAN_VERSION,
    "The two-player battle edition: two immortals fight one battle at one keyboard.", FILES,
};

}  // namespace

int main(int argc, char* argv[]) {
    GameOptions options;
    if (const auto status = ReadCommandLine(argc, argv, HELP, options)) return *status;
    UseKeyHints(options.hints);
    return RunDuel();
}

// thalorian: the single-player adventure.
#include "adventure/startup.h"
#include "toolkit/command_line.h"
#include "toolkit/console.h"

namespace {

const char* const FILES[] = {
    "Plays in the current folder: reads the roster immortals.dat (without it, the",
    "eleven built-in immortals) and writes it back when the game ends.",
    "See thalorian(6).",
    nullptr,
};

const ProgramHelp HELP = {
    "thalorian", THALORIAN_VERSION,
    "The single-player adventure of immortal swordsmen in present-day Paris.", FILES,
};

}  // namespace

int main(int argc, char* argv[]) {
    GameOptions options;
    if (const auto status = ReadCommandLine(argc, argv, HELP, options)) return *status;
    UseKeyHints(options.hints);
    return RunThalorian();
}

#ifndef THALORIAN_TOOLKIT_COMMAND_LINE_H
#define THALORIAN_TOOLKIT_COMMAND_LINE_H

#include <optional>

// ProgramHelp: what a game says about itself before it starts.
struct ProgramHelp {
    const char* name;  // as the player types it
    const char* version;
    const char* what;          // one line on what the game is
    const char* const* files;  // lines on the files it reads and writes, ending with nullptr
};

// GameOptions: how the player asked a game to run.
struct GameOptions {
    bool hints = true;  // a hint at silent key waits; --no-hints turns it off
};

// ReadCommandLine: the options for a game to start with, or the exit status
// when it must not start: after answering --help (-h) or --version, or
// refusing a word it does not know. `--` ends the options.
std::optional<int> ReadCommandLine(int argc, char* argv[], const ProgramHelp& program, GameOptions& options);

#endif

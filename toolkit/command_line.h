#ifndef THALORIAN_TOOLKIT_COMMAND_LINE_H
#define THALORIAN_TOOLKIT_COMMAND_LINE_H

#include <optional>
#include <string>
#include <vector>

// The files a game may be told to play with on its command line.
enum class FileWords {
    ROSTER_OPTION,  // --roster FILE: the adventure's roster
    TWO_PLAYERS,    // PLAYER1_FILE PLAYER2_FILE, both or neither: the duel's
};

// ProgramHelp: what a game says about itself before it starts.
struct ProgramHelp {
    const char* name;  // as the player types it
    const char* version;
    const char* what;          // one line on what the game is
    const char* const* files;  // lines on the files it reads and writes, ending with nullptr
    FileWords fileWords;       // how it is told of other files
};

// GameOptions: how the player asked a game to run.
struct GameOptions {
    bool hints = true;               // a hint at silent waits; --no-hints turns it off
    std::vector<std::string> files;  // the files named: the roster, or both players' files
};

// ReadCommandLine: the options for a game to start with, or the exit status
// when it must not start: after answering --help (-h) or --version, or
// refusing a word it does not know. `--` ends the options.
std::optional<int> ReadCommandLine(int argc, char* argv[], const ProgramHelp& program, GameOptions& options);

#endif

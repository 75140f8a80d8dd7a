#ifndef THALORIAN_TOOLKIT_COMMAND_LINE_H
#define THALORIAN_TOOLKIT_COMMAND_LINE_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// FileOption: an option that names the one file a game plays with instead
// of its own, as `--roster FILE` or `--roster=FILE`, given once.
struct FileOption {
    const char* name;  // e.g. "--roster"
    const char* help;  // its line in --help
};

// FileWords: the files a game plays with instead of its own, named by the
// words after its options: all of them, or none.
struct FileWords {
    const char* usage;    // as the usage line shows them, e.g. "PLAYER1_FILE PLAYER2_FILE"
    size_t count;         // how many
    const char* tooFew;   // why fewer are refused
    const char* tooMany;  // why more are refused
};

// ProgramHelp: what a game says about itself before it starts.
struct ProgramHelp {
    const char* name;     // as the player types it
    const char* package;  // the games it belongs to, as --version names them
    const char* version;
    const char* what;              // one line on what the game is
    const char* const* files;      // lines on the files it reads and writes, ending with nullptr
    const FileOption* fileOption;  // how it is told of another file, if by an option
    const FileWords* fileWords;    // how it is told of other files, if by words
};

// GameOptions: how the player asked a game to run.
struct GameOptions {
    bool hints = true;               // a hint at silent waits; --no-hints turns it off
    std::vector<std::string> files;  // the files named, by the option or by words
};

// ReadCommandLine: the options for a game to start with, or the exit status
// when it must not start: after answering --help (-h) or --version, or
// refusing a word it does not know. `--` ends the options.
std::optional<int> ReadCommandLine(int argc, char* argv[], const ProgramHelp& program, GameOptions& options);

#endif

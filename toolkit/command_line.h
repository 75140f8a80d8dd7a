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

// AnswerCommandLine: answer --help and --version, or refuse any other
// argument; the exit status when the game must not start, nothing when it
// is started without arguments.
std::optional<int> AnswerCommandLine(int argc, char* argv[], const ProgramHelp& program);

#endif

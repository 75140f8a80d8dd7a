#include "toolkit/program.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>

#include "toolkit/console_seam.h"
#include "toolkit/fatal.h"
#include "toolkit/saved_files.h"

namespace {

// The name in every error line, as the player typed it.
const char* programName = "";

}  // namespace

void BeginProgram(const char* name) {
    programName = name;
    std::set_new_handler(ExitOutOfMemory);
    // The game writes and reads only through the C++ streams: they may keep
    // buffers of their own, which makes a line of gigabytes read in seconds.
    std::ios::sync_with_stdio(false);
}

const char* ProgramName() { return programName; }

void ReportProblem(const std::string& problem) {
    std::cerr << programName << ": " << problem << std::endl;
}

void ReportProblemBehindText(const std::string& problem) {
    if (TheConsoleSeam().terminal->ProblemsShareTheScreen()) std::cerr << std::endl;
    ReportProblem(problem);
}

void NoteAtTerminal(const std::string& note) {
    if (TheConsoleSeam().terminal->ProblemsReachAScreen()) ReportProblem(note);
}

std::string PathForPlayer(const std::string& path) {
    const char* home = std::getenv("HOME");
    const size_t length = home == nullptr ? 0 : std::strlen(home);
    const bool inHome = length > 1 && path.compare(0, length, home) == 0 && path.size() > length &&
                        path[length] == '/';
    return inHome ? "~" + path.substr(length) : path;
}

bool PlayerFolderOrSay(const char* program, const char* games, std::string& folder) {
    std::string reason;
    if (PlayerFolder(games, folder, reason)) return true;
    std::cerr << program << ": " << reason << std::endl;
    return false;
}

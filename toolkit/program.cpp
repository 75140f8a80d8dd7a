#include "toolkit/program.h"

#include <iostream>
#include <new>

#include "toolkit/fatal.h"
#include "toolkit/console_seam.h"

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

#include "toolkit/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// OPTIONS: --help's lines between what the game is and its files.
const char* const OPTIONS[] = {
    "",
    "      --help     show this help and exit",
    "      --version  show the version and exit",
    "",
};

// PrintUsage: the one line that shows how a game is started.
void PrintUsage(std::FILE* stream, const char* name) {
    std::fprintf(stream, "Usage: %s [--help | --version]\n", name);
}

// Answered: the status after --help or --version; output that never reached
// its file (a full disk, a closed pipe) is an error, not a success.
int Answered(const char* name) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fprintf(stderr, "%s: write error: %s\n", name, std::strerror(errno));
    return 1;
}

// IsAnswered: an option the games answer, rather than a wrong word.
bool IsAnswered(const char* word) {
    return std::strcmp(word, "--help") == 0 || std::strcmp(word, "--version") == 0;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char* argv[], const ProgramHelp& program) {
    if (argc < 2) return std::nullopt;
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        PrintUsage(stdout, program.name);
        std::puts(program.what);
        for (const char* line : OPTIONS) std::puts(line);
        for (const char* const* line = program.files; *line != nullptr; ++line) std::puts(*line);
        return Answered(program.name);
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s (Thalorian) %s\n", program.name, program.version);
        return Answered(program.name);
    }
    // Bad words never start a game, so no roster is read, locked or written.
    const char* wrong = IsAnswered(argv[1]) ? argv[2] : argv[1];
    std::fprintf(stderr, "%s: unrecognized argument '%s'\n", program.name, wrong);
    PrintUsage(stderr, program.name);
    return 2;
}

#include "toolkit/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// OPTIONS: --help's lines between what the game is and its files.
const char* const OPTIONS[] = {
    "",
    "      --no-hints  keep the waits for a key silent: no \"(press a key)\" hint",
    "  -h, --help      show this help and exit",
    "      --version   show the version and exit",
    "",
};

// Answer: what the player asked for instead of a game, if anything.
enum class Answer { NONE, HELP, VERSION };

// Words: the command line read word by word.
struct Words {
    Answer answer = Answer::NONE;
    const char* wrong = nullptr;  // the first word refused
    GameOptions options;
};

// PrintUsage: the one line that shows how a game is started.
void PrintUsage(std::FILE* stream, const char* name) {
    std::fprintf(stream, "Usage: %s [--no-hints] [--help | --version]\n", name);
}

// Answered: the status after --help or --version; output that never reached
// its file (a full disk, a closed pipe) is an error, not a success.
int Answered(const char* name) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fprintf(stderr, "%s: write error: %s\n", name, std::strerror(errno));
    return 1;
}

bool Is(const char* word, const char* option) { return std::strcmp(word, option) == 0; }

// TakeOption: one word before `--`; false for a word no game knows. Only
// one of --help and --version may be asked.
bool TakeOption(const char* word, Words& words) {
    if (Is(word, "--no-hints")) {
        words.options.hints = false;
        return true;
    }
    const bool help = Is(word, "--help") || Is(word, "-h");
    if (!help && !Is(word, "--version")) return false;
    if (words.answer != Answer::NONE) return false;
    words.answer = help ? Answer::HELP : Answer::VERSION;
    return true;
}

// ReadWords: every word of the command line. No game takes a word after its
// options yet (a file name, say), so each of those is refused too.
Words ReadWords(int argc, char* argv[]) {
    Words words;
    bool optionsOver = false;
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        if (!optionsOver && Is(word, "--")) {
            optionsOver = true;
        } else if ((optionsOver || !TakeOption(word, words)) && words.wrong == nullptr) {
            words.wrong = word;
        }
    }
    return words;
}

// PrintHelp: the usage, what the game is, its options and its files.
void PrintHelp(const ProgramHelp& program) {
    PrintUsage(stdout, program.name);
    std::puts(program.what);
    for (const char* line : OPTIONS) std::puts(line);
    for (const char* const* line = program.files; *line != nullptr; ++line) std::puts(*line);
}

}  // namespace

std::optional<int> ReadCommandLine(int argc, char* argv[], const ProgramHelp& program, GameOptions& options) {
    const Words words = ReadWords(argc, argv);
    if (words.wrong != nullptr) {
        // Bad words never start a game, so no roster is read, locked or written.
        std::fprintf(stderr, "%s: unrecognized argument '%s'\n", program.name, words.wrong);
        PrintUsage(stderr, program.name);
        return 2;
    }
    switch (words.answer) {
        case Answer::HELP: PrintHelp(program); return Answered(program.name);
        case Answer::VERSION:
            std::printf("%s (Thalorian) %s\n", program.name, program.version);
            return Answered(program.name);
        case Answer::NONE: break;
    }
    options = words.options;
    return std::nullopt;
}

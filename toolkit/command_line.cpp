#include "toolkit/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// OPTIONS: --help's lines between what the game is and its files, those of
// every game; a game's file option follows them.
const char* const OPTIONS[] = {
    "      --no-hints     no hint at a silent wait, such as \"(press a key)\"",
    "  -h, --help         show this help and exit",
    "      --version      show the version and exit",
};

// Answer: what the player asked for instead of a game, if anything.
enum class Answer { NONE, HELP, VERSION };

// Words: the command line read word by word.
struct Words {
    Answer answer = Answer::NONE;
    std::string wrong;  // why the first word refused was refused, when one was
    GameOptions options;
};

// PrintUsage: the one line that shows how a game is started.
void PrintUsage(std::FILE* stream, const ProgramHelp& program) {
    const std::string option = program.fileOption ? std::string(" [") + program.fileOption->name + " FILE]" : "";
    const std::string words = program.fileWords ? std::string(" [") + program.fileWords->usage + "]" : "";
    std::fprintf(stream, "Usage: %s [--no-hints]%s [--help | --version]%s\n", program.name, option.c_str(),
                 words.c_str());
}

// StatusAfterAnswer: the status after --help or --version; output that never
// reached its file (a full disk, a closed pipe) is an error, not a success.
int StatusAfterAnswer(const char* name) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fprintf(stderr, "%s: write error: %s\n", name, std::strerror(errno));
    return 1;
}

bool Is(const char* word, const char* option) { return std::strcmp(word, option) == 0; }

// Refuse: remember why the first word refused was refused.
void Refuse(Words& words, const std::string& why) {
    if (words.wrong.empty()) words.wrong = why;
}

// NamesOption: the word is the option, alone or joined to its file by "=".
bool NamesOption(const char* word, const char* option) {
    const size_t length = std::strlen(option);
    return std::strncmp(word, option, length) == 0 && (word[length] == '\0' || word[length] == '=');
}

// TakeFileOption: the file option with its file, as the next word or joined
// by "=", once; the words it used.
int TakeFileOption(int argc, char* argv[], int at, const char* option, Words& words) {
    const char* word = argv[at];
    const size_t length = std::strlen(option);
    const bool joined = word[length] == '=';
    const char* file = joined ? word + length + 1 : at + 1 < argc ? argv[at + 1] : nullptr;
    if (file == nullptr || *file == '\0') {
        Refuse(words, std::string("option '") + option + "' needs a file");
    } else if (!words.options.files.empty()) {
        Refuse(words, std::string("option '") + option + "' given twice");
    } else {
        words.options.files.push_back(file);
    }
    return joined || file == nullptr ? 1 : 2;
}

// TakeOption: one option before `--`; the words it used, or 0 for a word
// no game knows. Only one of --help and --version may be asked.
int TakeOption(int argc, char* argv[], int at, const ProgramHelp& program, Words& words) {
    const char* word = argv[at];
    if (Is(word, "--no-hints")) {
        words.options.hints = false;
        return 1;
    }
    const FileOption* file = program.fileOption;
    if (file != nullptr && NamesOption(word, file->name)) return TakeFileOption(argc, argv, at, file->name, words);
    const bool help = Is(word, "--help") || Is(word, "-h");
    if (!help && !Is(word, "--version")) return 0;
    if (words.answer != Answer::NONE) return 0;
    words.answer = help ? Answer::HELP : Answer::VERSION;
    return 1;
}

// IsOption: a word that asks for an option rather than names a file.
bool IsOption(const char* word) { return word[0] == '-' && word[1] != '\0'; }

// ReadWords: every word of the command line: options, then, for a game told
// of its files by words, all of them or none.
Words ReadWords(int argc, char* argv[], const ProgramHelp& program) {
    Words words;
    bool optionsOver = false;
    for (int i = 1; i < argc;) {
        const char* word = argv[i];
        if (!optionsOver && Is(word, "--")) {
            optionsOver = true;
            ++i;
            continue;
        }
        const int used = optionsOver || !IsOption(word) ? 0 : TakeOption(argc, argv, i, program, words);
        if (used == 0 && program.fileWords && (optionsOver || !IsOption(word))) {
            words.options.files.push_back(word);
        } else if (used == 0) {
            Refuse(words, std::string("unrecognized argument '") + word + "'");
        }
        i += used == 0 ? 1 : used;
    }
    const size_t named = words.options.files.size();
    const FileWords* fileWords = program.fileWords;
    if (fileWords && named != 0 && named != fileWords->count) {
        Refuse(words, named < fileWords->count ? fileWords->tooFew : fileWords->tooMany);
    }
    return words;
}

// PrintHelp: the usage, what the game is, its options and its files.
void PrintHelp(const ProgramHelp& program) {
    PrintUsage(stdout, program);
    std::puts(program.what);
    std::puts("");
    for (const char* line : OPTIONS) std::puts(line);
    if (program.fileOption) std::puts(program.fileOption->help);
    std::puts("");
    for (const char* const* line = program.files; *line != nullptr; ++line) std::puts(*line);
}

}  // namespace

std::optional<int> ReadCommandLine(int argc, char* argv[], const ProgramHelp& program, GameOptions& options) {
    const Words words = ReadWords(argc, argv, program);
    if (!words.wrong.empty()) {
        // Bad words never start a game, so no roster is read, locked or written.
        std::fprintf(stderr, "%s: %s\n", program.name, words.wrong.c_str());
        PrintUsage(stderr, program);
        return 2;
    }
    switch (words.answer) {
        case Answer::HELP: PrintHelp(program); return StatusAfterAnswer(program.name);
        case Answer::VERSION:
            std::printf("%s (%s) %s\n", program.name, program.package, program.version);
            return StatusAfterAnswer(program.name);
        case Answer::NONE: break;
    }
    options = words.options;
    return std::nullopt;
}

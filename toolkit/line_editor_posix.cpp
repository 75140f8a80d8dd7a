#include "toolkit/line_editor_posix.h"

#include <termios.h>

#include "toolkit/terminal_posix.h"

namespace {

const char* const ERASED_COLUMN = "\b \b";

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// ShownInLine: a typed character as the line shows it. A tab shows as ^I:
// its width depends on a column the game cannot know, and Backspace must
// know what to take off the screen.
std::string ShownInLine(char c) { return c == '\t' ? "^I" : Echoed(std::string(1, c)); }

// EraseCharacter: take the last character off the line, all the bytes of a
// UTF-8 one, and its columns off the screen.
void EraseCharacter(std::string& line, std::string& screen) {
    if (line.empty()) return;
    size_t first = line.size() - 1;
    while (first > 0 && IsContinuation(line[first])) --first;
    const size_t columns = ShownInLine(line[first]).size();
    line.erase(first);
    for (size_t i = 0; i < columns; ++i) screen += ERASED_COLUMN;
}

// EraseWord: the blanks at the end of the line, then the word before them.
void EraseWord(std::string& line, std::string& screen) {
    while (!line.empty() && IsBlank(line.back())) EraseCharacter(line, screen);
    while (!line.empty() && !IsBlank(line.back())) EraseCharacter(line, screen);
}

// TakeKey: one typed key's effect on the line; true when the line is over.
bool TakeKey(unsigned char key, std::string& line) {
    if (key == '\n' || key == '\r') {
        line += '\n';
        ShowOnTerminal("\n");
        return true;
    }
    if (IsTerminalKey(key, VEOF)) return true;
    std::string screen;
    if (key == 0x7F || key == '\b' || IsTerminalKey(key, VERASE)) {
        EraseCharacter(line, screen);
    } else if (IsTerminalKey(key, VKILL)) {
        while (!line.empty()) EraseCharacter(line, screen);
    } else if (IsTerminalKey(key, VWERASE)) {
        EraseWord(line, screen);
    } else {
        line += static_cast<char>(key);
        screen = ShownInLine(static_cast<char>(key));
    }
    ShowOnTerminal(screen);
    return false;
}

// EditLine: the player's next line, echoed behind the prompt as it is typed.
// Without a line break when Ctrl-D ended it early; empty at the end of input.
void EditLine(std::string& line) {
    line.clear();
    unsigned char key;
    while (ReadKeyboardByte(key)) {
        if (TakeKey(key, line)) return;
    }
}

}  // namespace

TypedLines::int_type TypedLines::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    setg(nullptr, nullptr, nullptr);
    TakeTerminal();
    EditLine(line_);
    if (line_.empty()) return traits_type::eof();
    char* start = &line_[0];
    setg(start, start, start + line_.size());
    return traits_type::to_int_type(*start);
}

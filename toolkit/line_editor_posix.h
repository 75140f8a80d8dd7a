#ifndef THALORIAN_TOOLKIT_LINE_EDITOR_POSIX_H
#define THALORIAN_TOOLKIT_LINE_EDITOR_POSIX_H

#include <streambuf>
#include <string>

// TypedLines: what std::cin reads at a terminal. Each line is edited by the
// game itself, since the terminal no longer echoes: keys pressed during the
// story appear behind the prompt as the line takes them, then the player
// types on, with Backspace, Ctrl-U, Ctrl-W, Enter and Ctrl-D as a terminal
// line has them. The stream gets each line exactly as a terminal line read
// hands it over, so every read of an answer works as it does from a file.
class TypedLines : public std::streambuf {
protected:
    int_type underflow() override;

private:
    std::string line_;  // the line being read, line break included
};

#endif

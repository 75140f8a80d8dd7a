#ifndef THALORIAN_TOOLKIT_TYPED_LINES_H
#define THALORIAN_TOOLKIT_TYPED_LINES_H

#include <functional>
#include <streambuf>
#include <string>

// TypedLines: what std::cin reads from a keyboard on which the game edits
// each line itself. The stream gets each line exactly as a terminal line
// read hands it over, so every read of an answer works as it does from a
// file.
class TypedLines : public std::streambuf {
public:
    // nextLine: the player's next line with its line break; without one when
    // the keyboard went away in the middle; empty at the end of input.
    explicit TypedLines(std::function<std::string()> nextLine);

protected:
    int_type underflow() override;

private:
    std::function<std::string()> nextLine_;
    std::string line_;  // the line being read, line break included
};

#endif

#ifndef THALORIAN_TOOLKIT_SCREEN_H
#define THALORIAN_TOOLKIT_SCREEN_H

#include <string>

// Screen: the player's screen as the line editor and the key waits use it,
// beside the story the game tells through Out(). Each platform with a
// keyboard the game reads key by key provides one.
class Screen {
public:
    virtual ~Screen() = default;
    // Echo: typing as the player sees it; nothing when he turned echo off.
    virtual void Echo(const std::string& text) = 0;
    // Show: the game's own marks beside the story: a hint, a line shown
    // again after a stop. Shown whether echo is on or not.
    virtual void Show(const std::string& text) = 0;
    // ShowUntilTaken: as Show, for a mark that `erase` takes off again; if
    // the game is stopped or ends before that, the platform erases it first.
    virtual void ShowUntilTaken(const std::string& text, const char* erase) = 0;
    // Take: erase the mark shown by ShowUntilTaken.
    virtual void Take() = 0;
    // Styled: does the screen understand escape sequences (dim text,
    // erasing to the end of a line)?
    virtual bool Styled() const = 0;
    // Columns: how wide the screen is; 0 when nobody knows.
    virtual int Columns() const = 0;
    // CurrentLine: the text on the cursor's line, as the game wrote it:
    // the prompt of a line read.
    virtual std::string CurrentLine() const = 0;
};

// Echoed: typed bytes as a terminal's own echo shows them: control keys as
// ^X, Enter as a line break.
std::string Echoed(const std::string& typed);

// CursorBack: the cursor moved back a number of columns on its line, in a
// way every terminal understands (backspaces).
std::string CursorBack(int columns);

// ShowLineAgain: after the game was stopped and brought back, the shell's
// words stand where the cursor was: start the line afresh and show the
// game's text of it (a prompt) there again.
void ShowLineAgain(Screen& screen, const std::string& text);

#endif

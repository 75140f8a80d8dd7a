#ifndef THALORIAN_TOOLKIT_PLATFORM_H
#define THALORIAN_TOOLKIT_PLATFORM_H

#include <iosfwd>

// The thin layer between the console operations and the operating system.
// One source file per platform implements it; nothing outside the toolkit
// knows which one was built.
//
// At a terminal, keys pressed while the game tells its story wait unseen:
// the next key wait takes them, or the next typed line shows them behind
// its prompt. From the first key wait, pause or typed line on, the terminal
// stays set for that until the game ends.

// PlatformKeyboard: the stream the game reads typed lines from. At a
// terminal the game edits each line itself; anywhere else it is standard
// input as it is.
std::istream& PlatformKeyboard();

// PlatformScreen: the stream the game tells its story on.
std::ostream& PlatformScreen();

// PlatformWaitForKey: take one key press straight from the keyboard, with or
// without echo. Returns at once when standard input is not a keyboard.
// Where the platform can, a hint appears after a few silent seconds.
void PlatformWaitForKey(bool echo);

// PlatformUseHints: show the hint at key waits, or keep them silent.
void PlatformUseHints(bool on);

// PlatformSleep: pause the game for a number of milliseconds.
void PlatformSleep(int milliseconds);

// PlatformSystemPause: the press-any-key pause after the introduction.
void PlatformSystemPause();

// PlatformRestoreTerminal: put the keyboard settings back as they were found,
// if the game had changed them.
void PlatformRestoreTerminal();

// PlatformProblemsShareTheScreen: the game's text and its problems show on
// one terminal.
bool PlatformProblemsShareTheScreen();

#endif

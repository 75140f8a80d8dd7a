#ifndef THALORIAN_TOOLKIT_PLATFORM_H
#define THALORIAN_TOOLKIT_PLATFORM_H

// The thin layer between the console operations and the operating system.
// One source file per platform implements it; nothing outside the toolkit
// knows which one was built.

// PlatformWaitForKey: take one key press straight from the keyboard, with or
// without echo. Returns at once when standard input is not a keyboard.
void PlatformWaitForKey(bool echo);

// PlatformSleep: pause the game for a number of milliseconds.
void PlatformSleep(int milliseconds);

// PlatformSystemPause: the press-any-key pause after the introduction.
void PlatformSystemPause();

// PlatformRestoreTerminal: put the keyboard settings back as they were found,
// if a key wait had changed them.
void PlatformRestoreTerminal();

#endif

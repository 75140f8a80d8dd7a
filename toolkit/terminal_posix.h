#ifndef THALORIAN_TOOLKIT_TERMINAL_POSIX_H
#define THALORIAN_TOOLKIT_TERMINAL_POSIX_H

#include <string>

// The player's terminal while a game has it: from the first key wait, pause
// or typed line to the end of the game, keys are taken one at a time and
// never echoed by the terminal, so that keys pressed during the story wait
// unseen for the prompt that uses them. Every way the game ends, signals
// included, gives the player's own settings back.

// TakeTerminal: switch the keyboard to the game's settings, once per run;
// true while the game has it, false when standard input is no terminal.
bool TakeTerminal();

// RestoreTerminal: put the settings back as the player had them.
void RestoreTerminal();

// ReadKeyboardByte: the next byte typed; false when the keyboard is gone.
bool ReadKeyboardByte(unsigned char& byte);

// ReadKeyboardByteSoon: the next byte, if it follows at once (the rest of an
// arrow key's sequence).
bool ReadKeyboardByteSoon(unsigned char& byte);

// IsTerminalKey: is this the player's key for an editing control (VERASE,
// VKILL, VWERASE, VEOF)?
bool IsTerminalKey(unsigned char byte, int control);

// Echoed: typed bytes as the terminal's own echo shows them: control keys
// as ^X, Enter as a line break.
std::string Echoed(const std::string& typed);

// ShowOnTerminal: write the echo of typing where the player types, unless
// the player's own settings had echo off.
void ShowOnTerminal(const std::string& text);

#endif

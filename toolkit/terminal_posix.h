#ifndef THALORIAN_TOOLKIT_TERMINAL_POSIX_H
#define THALORIAN_TOOLKIT_TERMINAL_POSIX_H

#include <ostream>

#include "toolkit/keys.h"
#include "toolkit/line_editing.h"
#include "toolkit/screen.h"

// The player's terminal while a game has it: from the first key wait, pause
// or typed line to the end of the game, keys are taken one at a time and
// never echoed by the terminal, so that keys pressed during the story wait
// unseen for the prompt that uses them. Every way the game ends, signals
// included, gives the player's own settings back; so does Ctrl-Z, until fg
// brings the game back.

// TakeTerminal: switch the keyboard to the game's settings, once per run;
// true while the game has it, false when standard input is no terminal.
bool TakeTerminal();

// RestoreTerminal: put the settings back as the player had them.
void RestoreTerminal();

// ForgetEarlierStops: a wait begins; a stop before it needs nothing shown
// again, since the story went on after it.
void ForgetEarlierStops();

// TerminalKeys: the keyboard, key press by key press. Its waits also end
// when the game comes back from a stop.
KeyReader& TerminalKeys();

// TerminalScreen: where typing, hints and lines shown again after a stop go.
Screen& TerminalScreen();

// TerminalEditingKeys: the player's erase, kill, word-erase and
// end-of-input keys, as his settings have them.
EditingKeys TerminalEditingKeys();

// TerminalStory: standard output for the game's story, keeping the text of
// the current line for the screen.
std::ostream& TerminalStory();

#endif

#ifndef THALORIAN_TOOLKIT_LINE_EDITING_H
#define THALORIAN_TOOLKIT_LINE_EDITING_H

#include <string>

#include "toolkit/keys.h"
#include "toolkit/screen.h"

// EditingKeys: the player's own keys for a terminal line, as his terminal
// settings name them; 0 for none.
struct EditingKeys {
    unsigned char erase;       // the character before the cursor, besides Backspace and Ctrl-H
    unsigned char kill;        // everything before the cursor (Ctrl-U)
    unsigned char wordErase;   // the word before the cursor (Ctrl-W)
    unsigned char endOfInput;  // Ctrl-D
};

// EditLine: the player's next line, typed and edited behind the prompt as in
// a shell: characters go in at the cursor; Backspace, Delete, Ctrl-U and
// Ctrl-W take them out; Left, Right, Home and End (Ctrl-A, Ctrl-E) move the
// cursor. Other keys that send escape sequences, and bytes that make no
// character, never go into the line. With `hint`, a read that waits on an
// empty line, with no prompt there, shows a hint after a few silent seconds,
// as a key wait does. Returns the line with its line break when Enter ends
// it; without one when the keyboard went away in the middle; empty at the end
// of input (Ctrl-D on an empty line).
std::string EditLine(KeyReader& keys, Screen& screen, const EditingKeys& editing, bool hint);

#endif

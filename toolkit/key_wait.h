#ifndef THALORIAN_TOOLKIT_KEY_WAIT_H
#define THALORIAN_TOOLKIT_KEY_WAIT_H

#include "toolkit/keys.h"
#include "toolkit/screen.h"

// KeyWait: how one wait for a key goes.
struct KeyWait {
    bool echo;  // the key shows on the screen
    bool hint;  // after a few seconds without a key, a hint says the game waits
};

// AwaitKey: take one key press straight from the keyboard, typed ahead or
// not. A hint shown meanwhile is gone the moment the key comes, leaving the
// screen as it would be without it; after a stop the wait shows its line
// again and goes on.
void AwaitKey(KeyReader& keys, Screen& screen, const KeyWait& wait);

// NextKeyOrHint: the next key press, however long it takes; when none has
// come for a few seconds, `hint` (none when nullptr) stands where the cursor
// is, dim where the screen can show it, and is gone without a trace the
// moment a key comes or the game is stopped.
Arrival NextKeyOrHint(KeyReader& keys, Screen& screen, Key& key, const char* hint);

#endif

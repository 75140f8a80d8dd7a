#include "toolkit/platform.h"

#include <iostream>
#include <string>

#include "toolkit/line_editor_posix.h"
#include "toolkit/page_bridge_web.h"
#include "toolkit/terminal_posix.h"

// The game in a browser page: keys come from the page's terminal, pauses
// let the page run while they last, and a silent key wait shows a hint
// after a while, as at a real terminal.

namespace {

const unsigned char ESCAPE = 27;
const int HINT_AFTER_MS = 3000;  // a silent wait this long gets its hint

// TakeNextSoon: the next byte of the same key press, if it follows at once.
bool TakeNextSoon(std::string& key, unsigned char& byte) {
    if (!ReadKeyboardByteSoon(byte)) return false;
    key += static_cast<char>(byte);
    return true;
}

// TakeRestOfSequence: an arrow or function key sends ESC and a few bytes;
// they all belong to the one key press.
void TakeRestOfSequence(std::string& key) {
    unsigned char byte;
    if (!TakeNextSoon(key, byte)) return;  // a lone ESC
    if (byte == '[') {
        if (!TakeNextSoon(key, byte)) return;
        if (byte == '[') {  // the Linux console's F1 to F5: ESC [ [ and a letter
            TakeNextSoon(key, byte);
            return;
        }
        while (!(byte >= 0x40 && byte <= 0x7E) && TakeNextSoon(key, byte)) {
        }
    } else if (byte == 'O') {
        TakeNextSoon(key, byte);
    }
}

// FirstByteHinted: the first byte of a key press; when none has come for a
// while, the hint says what the silent screen waits for, and it is gone
// again before the key has any effect.
int FirstByteHinted() {
    const int typed = PageNextByte(HINT_AFTER_MS);
    if (typed >= 0) return typed;
    PageShowHint();
    const int late = PageNextByte(PAGE_WAIT_FOREVER);
    PageEraseHint();
    return late;
}

// ReadOneKey: the bytes of the next key press, typed ahead or not.
std::string ReadOneKey(bool hinted) {
    std::string key;
    const int first = hinted ? FirstByteHinted() : PageNextByte(PAGE_WAIT_FOREVER);
    if (first < 0) return key;
    key += static_cast<char>(first);
    if (first == ESCAPE) TakeRestOfSequence(key);
    return key;
}

}  // namespace

void PlatformWaitForKey(bool echo) {
    const std::string key = ReadOneKey(true);
    if (!echo) return;
    std::cout.flush();
    ShowOnTerminal(Echoed(key));  // shown as it is taken, even if typed during a pause
}

void PlatformSleep(int milliseconds) {
    if (milliseconds > 0) PageSleep(milliseconds);
}

void PlatformSystemPause() {
    std::cout << "Press any key to continue . . ." << std::flush;
    ReadOneKey(false);  // the prompt says what it waits for
    std::cout << std::endl;
}

std::istream& PlatformKeyboard() {
    static TypedLines typedLines;  // under std::cin for the rest of the run
    static bool ready = false;     // the console may be set up more than once
    if (!ready) std::cin.rdbuf(&typedLines);
    ready = true;
    return std::cin;
}

void PlatformRestoreTerminal() {}

// The page shows the game's text and its problems on one terminal.
bool PlatformProblemsShareTheScreen() { return true; }

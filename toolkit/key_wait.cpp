#include "toolkit/key_wait.h"

#include <string>

#include "toolkit/characters.h"

namespace {

const int HINT_DELAY_MS = 3000;  // a silent wait this long looks like a hang
const char HINT[] = "(press a key)";
const int HINT_COLUMNS = sizeof HINT - 1;
const int USUAL_COLUMNS = 80;  // for a screen that does not tell its width
const int TAB_STOP = 8;

const char DIM[] = "\x1b[2m";
const char NORMAL[] = "\x1b[22m";
const char ERASE_TO_END_OF_LINE[] = "\x1b[K";

// ColumnsOf: how far the game's text has brought the cursor along its line.
int ColumnsOf(const std::string& line) {
    int columns = 0;
    size_t length = 1;
    for (size_t at = 0; at < line.size(); at += length) {
        const char32_t c = CharacterAt(line, at, length);
        if (c == '\t') {
            columns += TAB_STOP - columns % TAB_STOP;
        } else if (!IsControl(c)) {
            columns += CharacterWidth(c);
        }
    }
    return columns;
}

// HintFits: the hint stays on the cursor's line, short of its last column,
// so that the screen never wraps or scrolls it away from where it erases.
bool HintFits(const Screen& screen) {
    const int width = screen.Columns() > 0 ? screen.Columns() : USUAL_COLUMNS;
    const int used = ColumnsOf(screen.CurrentLine());
    if (used > 0 && used % width == 0) return false;  // a full line: the cursor waits past its end
    return used % width + HINT_COLUMNS < width;
}

// HintEraser: what takes the hint off again: the end of the line cleared,
// or blanks written over it on a plain screen. The cursor stays.
const char* HintEraser(const Screen& screen) {
    static const std::string blanks = std::string(HINT_COLUMNS, ' ') + CursorBack(HINT_COLUMNS);
    return screen.Styled() ? ERASE_TO_END_OF_LINE : blanks.c_str();
}

// AwaitKeyUnderHint: after a silent while, the hint where the cursor stands
// (dim where the screen can show it, the cursor left in place) until the key
// comes.
Arrival AwaitKeyUnderHint(KeyReader& keys, Screen& screen, Key& key) {
    if (!HintFits(screen)) return keys.NextKey(key);
    const std::string hint = screen.Styled() ? DIM + std::string(HINT) + NORMAL : std::string(HINT);
    screen.ShowUntilTaken(hint + CursorBack(HINT_COLUMNS), HintEraser(screen));
    const Arrival arrival = keys.NextKey(key);
    screen.Take();
    return arrival;
}

}  // namespace

void AwaitKey(KeyReader& keys, Screen& screen, const KeyWait& wait) {
    Key key;
    Arrival arrival;
    for (;;) {
        arrival = keys.NextKey(key, wait.hint ? HINT_DELAY_MS : NO_TIME_LIMIT);
        if (arrival == Arrival::SILENCE) arrival = AwaitKeyUnderHint(keys, screen, key);
        if (arrival != Arrival::RESUMED) break;
        ShowLineAgain(screen, screen.CurrentLine());
    }
    // Bytes that make no character would show as garbage.
    if (arrival == Arrival::BYTE && wait.echo && key.kind != KeyKind::STRAY) screen.Echo(Echoed(key.bytes));
}

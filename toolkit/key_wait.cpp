#include "toolkit/key_wait.h"

#include <map>
#include <string>

#include "toolkit/characters.h"

namespace {

const int HINT_DELAY_MS = 3000;  // a silent wait this long looks like a hang
const char KEY_HINT[] = "(press a key)";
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
bool HintFits(const Screen& screen, int hintColumns) {
    const int width = screen.Columns() > 0 ? screen.Columns() : USUAL_COLUMNS;
    const int used = ColumnsOf(screen.CurrentLine());
    if (used > 0 && used % width == 0) return false;  // a full line: the cursor waits past its end
    return used % width + hintColumns < width;
}

// HintEraser: what takes the hint off again: the end of the line cleared,
// or blanks written over it on a plain screen. The cursor stays. Each
// eraser lasts the whole run, as a signal handler may write it.
const char* HintEraser(const Screen& screen, int hintColumns) {
    if (screen.Styled()) return ERASE_TO_END_OF_LINE;
    static std::map<int, std::string> blanks;
    std::string& eraser = blanks[hintColumns];
    if (eraser.empty()) eraser = std::string(static_cast<size_t>(hintColumns), ' ') + CursorBack(hintColumns);
    return eraser.c_str();
}

// AwaitKeyUnderHint: the hint where the cursor stands (dim where the screen
// can show it, the cursor left in place) until the key comes.
Arrival AwaitKeyUnderHint(KeyReader& keys, Screen& screen, Key& key, const char* hint) {
    const int columns = ColumnsOf(hint);
    if (!HintFits(screen, columns)) return keys.NextKey(key);
    const std::string shown = screen.Styled() ? DIM + std::string(hint) + NORMAL : std::string(hint);
    screen.ShowUntilTaken(shown + CursorBack(columns), HintEraser(screen, columns));
    const Arrival arrival = keys.NextKey(key);
    screen.Take();
    return arrival;
}

}  // namespace

Arrival NextKeyOrHint(KeyReader& keys, Screen& screen, Key& key, const char* hint) {
    if (hint == nullptr) return keys.NextKey(key);
    const Arrival arrival = keys.NextKey(key, HINT_DELAY_MS);
    return arrival == Arrival::SILENCE ? AwaitKeyUnderHint(keys, screen, key, hint) : arrival;
}

void AwaitKey(KeyReader& keys, Screen& screen, const KeyWait& wait) {
    Key key;
    Arrival arrival;
    for (;;) {
        arrival = NextKeyOrHint(keys, screen, key, wait.hint ? KEY_HINT : nullptr);
        if (arrival != Arrival::RESUMED) break;
        ShowLineAgain(screen, screen.CurrentLine());
    }
    // Bytes that make no character would show as garbage.
    if (arrival == Arrival::BYTE && wait.echo && key.kind != KeyKind::STRAY) screen.Echo(Echoed(key.bytes));
}

// The line editor: the keyboard read key by key, the key waits and their
// hint, and the typed line edited behind its prompt, over the bytes and the
// screen that a platform provides. Its sections: characters, keys, the
// screen, key waits, line editing, typed lines.
//
// It reads from the keyboard, one key press at a time (the bytes of one
// press come within 50 ms of each other; a lone ESC never waits for more):
//   ESC [ ... final      a control sequence: parameter and intermediate bytes
//                        (0x20-0x3F), then a final byte (0x40-0x7E); a byte
//                        outside both ends a broken one and begins the next key
//   ESC [ [ x            the Linux console's F1 to F5
//   ESC O x              keypad keys, F1 to F4, the arrows in application mode
//   ESC and a character  Alt and that key
//   ESC                  the Escape key alone
// A typed line acts on these sequences:
//   ESC [ D   ESC O D                          Left
//   ESC [ C   ESC O C                          Right
//   ESC [ H   ESC O H   ESC [ 1 ~   ESC [ 7 ~  Home (xterm, application mode,
//                                              the Linux console, rxvt)
//   ESC [ F   ESC O F   ESC [ 4 ~   ESC [ 8 ~  End, in the same forms
//   ESC [ 3 ~                                  Delete
// and lets every other one go by unseen: Up and Down (ESC [ A, ESC [ B,
// ESC O A, ESC O B), the function keys, Alt and a key, a lone ESC, and the
// bracketed paste markers ESC [ 200 ~ and ESC [ 201 ~ (the pasted text
// between them comes as typed keys). Its control keys:
//   CR or LF                                   Enter
//   DEL, Ctrl-H, the player's erase key        Backspace
//   the player's kill key (Ctrl-U)             erase the line before the cursor
//   the player's word-erase key (Ctrl-W)       erase the word before the cursor
//   the player's end-of-input key (Ctrl-D)     the end of input on an empty
//                                              line, Delete on any other
//   Ctrl-A, Ctrl-E                             Home, End
//   Tab                                        goes into the line, shown as ^I
// Any other control key, and bytes that make no character, never go in.
//
// It writes to the screen, moving the cursor only in ways every terminal
// understands:
//   BS (0x08)            the cursor one column left
//   the characters       the cursor right, over text written again
//   blanks               over columns the line no longer takes, and over a
//                        hint on a plain screen, then BS back
//   CR                   the cursor to the start of its line, where the
//                        prompt and the typing are shown again after a stop
//   LF                   Enter, ending a typed line
//   ^ and a letter       a control key echoed as a terminal echoes it (a key
//                        wait that echoes an arrow writes ^[[A); a tab in the
//                        line (^I)
//   a hint               "(press a key)" or "(type, then Enter)" where the
//                        cursor stands, then BS back to it
// and, only on a screen that understands escape sequences (Screen::Styled):
//   ESC [ 2 m            dim on, before a hint
//   ESC [ 22 m           dim off, after it
//   ESC [ K              erase to the end of the line: the hint taken off,
//                        and the line cleared (after CR) before it is shown again
//
// Its state, all of it owned here: the key reader's byte read ahead and
// its note of a stop (KeyReader), the cursor's line (ShownLine), the line
// being edited and its cursor (LineEdit), the line std::cin is reading
// (TypedLines), and the blanks that take a hint off a plain screen.

#include "toolkit/line_editor.h"

#include <map>
#include <utility>

// ---- Characters: UTF-8 sequences and the columns each character takes.
// The game never sets a locale, so it keeps its own small width table
// instead of asking the C library.

namespace {

// A run of code points, first and last included.
struct Range {
    char32_t first;
    char32_t last;
};

// Marks drawn on the character before them, and characters that only steer
// the text around them: no column of their own.
const Range ZERO_WIDTH[] = {
    {0x0300, 0x036F},   {0x0483, 0x0489},   {0x0591, 0x05BD},   {0x05BF, 0x05BF},   {0x05C1, 0x05C2},
    {0x05C4, 0x05C5},   {0x05C7, 0x05C7},   {0x0610, 0x061A},   {0x064B, 0x065F},   {0x0670, 0x0670},
    {0x06D6, 0x06DC},   {0x06DF, 0x06E4},   {0x06E7, 0x06E8},   {0x06EA, 0x06ED},   {0x0900, 0x0902},
    {0x093A, 0x093A},   {0x093C, 0x093C},   {0x0941, 0x0948},   {0x094D, 0x094D},   {0x0951, 0x0957},
    {0x0962, 0x0963},   {0x0E31, 0x0E31},   {0x0E34, 0x0E3A},   {0x0E47, 0x0E4E},   {0x1160, 0x11FF},
    {0x1AB0, 0x1AFF},   {0x1DC0, 0x1DFF},   {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},
    {0x20D0, 0x20FF},   {0xFE00, 0xFE0F},   {0xFE20, 0xFE2F},   {0xFEFF, 0xFEFF},   {0xE0000, 0xE007F},
    {0xE0100, 0xE01EF},
};

// East Asian wide and full-width characters, and the emoji that terminals
// draw two columns wide.
const Range WIDE[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},   {0x23F0, 0x23F0},
    {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},   {0x2648, 0x2653},   {0x267F, 0x267F},
    {0x2693, 0x2693},   {0x26A1, 0x26A1},   {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},
    {0x26CE, 0x26CE},   {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},
    {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},   {0x2757, 0x2757},   {0x2795, 0x2797},
    {0x27B0, 0x27B0},   {0x27BF, 0x27BF},   {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},
    {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
    {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},
    {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4}, {0x17000, 0x18AFF}, {0x1B000, 0x1B2FF},
    {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F251},
    {0x1F300, 0x1F64F}, {0x1F680, 0x1F6FF}, {0x1F7E0, 0x1F7EB}, {0x1F90C, 0x1F9FF}, {0x1FA70, 0x1FAFF},
    {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

const int TAB_STOP = 8;

// InRanges: is c in one of the sorted ranges?
template <size_t N>
bool InRanges(char32_t c, const Range (&ranges)[N]) {
    size_t low = 0;
    size_t high = N;
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (c < ranges[middle].first) {
            high = middle;
        } else if (c > ranges[middle].last) {
            low = middle + 1;
        } else {
            return true;
        }
    }
    return false;
}

// SequenceLength: how many bytes the character that starts with this byte
// has; 0 for a byte that cannot start one (a stray continuation byte, or a
// byte that never appears in UTF-8).
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// CanFollowLead: may `second` come right after `lead`? Besides being a
// continuation byte, it rules out overlong forms, UTF-16 surrogates and code
// points past U+10FFFF, which are no characters either.
bool CanFollowLead(unsigned char lead, unsigned char second) {
    switch (lead) {
        case 0xE0: return second >= 0xA0 && second <= 0xBF;
        case 0xED: return second >= 0x80 && second <= 0x9F;
        case 0xF0: return second >= 0x90 && second <= 0xBF;
        case 0xF4: return second >= 0x80 && second <= 0x8F;
        default: return IsContinuation(second);
    }
}

// CharacterAt: the code point of the well-formed character at `at`, and its
// length in bytes through `length`.
char32_t CharacterAt(const std::string& text, size_t at, size_t& length) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    length = SequenceLength(lead);
    if (length <= 1 || at + length > text.size()) {
        length = 1;
        return lead;
    }
    const unsigned char leadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
    char32_t c = lead & leadBits[length];
    for (size_t i = 1; i < length; ++i) c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return c;
}

// CharacterWidth: two columns for a wide character (East Asian ideographs,
// most emoji), none for a combining mark or an invisible format character,
// one for the rest.
int CharacterWidth(char32_t c) {
    if (InRanges(c, ZERO_WIDTH)) return 0;
    if (InRanges(c, WIDE)) return 2;
    return 1;
}

// IsControl: a C0 or C1 control, or DEL: no glyph of its own.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// ColumnsOf: how far text written from the start of a line brings the
// cursor along it: a tab to the next tab stop, a control byte nowhere. The
// one measure of width here, for the game's own lines, hints and typing.
int ColumnsOf(const std::string& text) {
    int columns = 0;
    size_t length = 1;
    for (size_t at = 0; at < text.size(); at += length) {
        const char32_t c = CharacterAt(text, at, length);
        if (c == '\t') {
            columns += TAB_STOP - columns % TAB_STOP;
        } else if (!IsControl(c)) {
            columns += CharacterWidth(c);
        }
    }
    return columns;
}

}  // namespace

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// ---- Keys: the bytes of one key press gathered into one Key

namespace {

const int SEQUENCE_WAIT_MS = 50;  // how long the rest of one key press may take
const unsigned char ESCAPE = 27;

// IsFinal: the byte that ends a control sequence (ESC [ ... letter or ~).
bool IsFinal(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }

// IsInsideSequence: a parameter (digits, ';') or intermediate byte.
bool IsInsideSequence(unsigned char byte) { return byte >= 0x20 && byte <= 0x3F; }

}  // namespace

KeyReader::KeyReader(ByteSource& source) : source_(source) {}

Arrival KeyReader::NextKey(Key& key, int milliseconds) {
    if (resumed_) {
        resumed_ = false;
        return Arrival::RESUMED;
    }
    unsigned char byte;
    if (ahead_ >= 0) {
        byte = static_cast<unsigned char>(ahead_);
        ahead_ = -1;
    } else {
        const Arrival arrival = source_.NextByte(byte, milliseconds);
        if (arrival != Arrival::BYTE) return arrival;
    }
    key.bytes.assign(1, static_cast<char>(byte));
    key.kind = KeyKind::CHARACTER;
    if (byte == ESCAPE) {
        TakeRestOfSequence(key);
    } else {
        TakeRestOfCharacter(key);
    }
    return Arrival::BYTE;
}

// NextSoon: the next byte of the same key press, if it follows at once.
bool KeyReader::NextSoon(unsigned char& byte) {
    if (resumed_) return false;
    const Arrival arrival = source_.NextByte(byte, SEQUENCE_WAIT_MS);
    if (arrival == Arrival::RESUMED) resumed_ = true;
    return arrival == Arrival::BYTE;
}

// TakeRestOfCharacter: the other bytes of a UTF-8 character. A byte that
// cannot carry it on begins the next key; what came before is stray.
void KeyReader::TakeRestOfCharacter(Key& key) {
    const unsigned char lead = static_cast<unsigned char>(key.bytes[0]);
    const int length = SequenceLength(lead);
    if (length == 0) key.kind = KeyKind::STRAY;
    for (int i = 1; i < length; ++i) {
        unsigned char next;
        if (!NextSoon(next)) {
            key.kind = KeyKind::STRAY;
            return;
        }
        if (!(i == 1 ? CanFollowLead(lead, next) : IsContinuation(next))) {
            ahead_ = next;
            key.kind = KeyKind::STRAY;
            return;
        }
        key.bytes += static_cast<char>(next);
    }
}

// TakeRestOfSequence: an arrow or function key sends ESC and a few bytes,
// Alt sends ESC before its key; they all belong to the one key press.
void KeyReader::TakeRestOfSequence(Key& key) {
    key.kind = KeyKind::SEQUENCE;
    unsigned char byte;
    if (!NextSoon(byte)) return;  // a lone ESC
    key.bytes += static_cast<char>(byte);
    if (byte == '[') {
        TakeControlSequence(key);
    } else if (byte == 'O') {  // ESC O and a letter: keypad and F1 to F4
        if (NextSoon(byte)) key.bytes += static_cast<char>(byte);
    } else {
        Key character;
        character.bytes = key.bytes.substr(1);
        TakeRestOfCharacter(character);
        key.bytes = key.bytes.substr(0, 1) + character.bytes;
    }
}

// TakeControlSequence: after ESC [, parameters up to the final byte.
void KeyReader::TakeControlSequence(Key& key) {
    unsigned char byte;
    if (!NextSoon(byte)) return;
    if (byte == '[') {  // the Linux console's F1 to F5: ESC [ [ and a letter
        key.bytes += static_cast<char>(byte);
        if (NextSoon(byte)) key.bytes += static_cast<char>(byte);
        return;
    }
    for (;;) {
        if (!IsFinal(byte) && !IsInsideSequence(byte)) {
            ahead_ = byte;  // a broken sequence ends before a byte that has no place in it
            return;
        }
        key.bytes += static_cast<char>(byte);
        if (IsFinal(byte) || !NextSoon(byte)) return;
    }
}

// ---- The screen: what the editor writes, and the line the cursor stands on

namespace {

const char ERASE_TO_END_OF_LINE[] = "\x1b[K";

// A line longer than this is no prompt; its start is enough to go on.
const size_t LONGEST_LINE_KEPT = 4096;

// Echoed: typed bytes as a terminal's own echo shows them: control keys as
// ^X, Enter as a line break.
std::string Echoed(const std::string& typed) {
    std::string shown;
    for (const char c : typed) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\n' && c != '\t') || byte == 0x7F) {
            shown += '^';
            shown += static_cast<char>(byte ^ 0x40);
        } else {
            shown += c;
        }
    }
    return shown;
}

// CursorBack: the cursor moved back a number of columns on its line, in a
// way every terminal understands (backspaces).
std::string CursorBack(int columns) { return std::string(static_cast<size_t>(columns), '\b'); }

// ShowLineAgain: after the game was stopped and brought back, the shell's
// words stand where the cursor was: start the line afresh and show the
// game's text of it (a prompt) there again.
void ShowLineAgain(Screen& screen, const std::string& text) {
    // Back to the start of the line, cleared where the screen can clear it;
    // a plain screen has the same text written over it instead.
    screen.Show(screen.Styled() ? "\r" + std::string(ERASE_TO_END_OF_LINE) : "\r");
    screen.Show(text);
}

}  // namespace

ShownLine::ShownLine(std::ostream& screen) : screen_(screen) {}

const std::string& ShownLine::Text() const { return line_; }

void ShownLine::Note(const char* text, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        if (text[i] == '\n') {
            line_.clear();
        } else if (line_.size() < LONGEST_LINE_KEPT) {
            line_ += text[i];
        }
    }
}

ShownLine::int_type ShownLine::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    if (!screen_.put(byte)) return traits_type::eof();
    Note(&byte, 1);
    return c;
}

std::streamsize ShownLine::xsputn(const char* text, std::streamsize size) {
    if (!screen_.write(text, size)) return 0;
    Note(text, static_cast<size_t>(size));
    return size;
}

int ShownLine::sync() { return screen_.flush() ? 0 : -1; }

// ---- Key waits, and the hint of a silent wait

namespace {

const int HINT_DELAY_MS = 3000;  // a silent wait this long looks like a hang
const char KEY_HINT[] = "(press a key)";
const int USUAL_COLUMNS = 80;  // for a screen that does not tell its width

const char DIM[] = "\x1b[2m";
const char NORMAL[] = "\x1b[22m";

// The blanks that take a hint of each width off a plain screen, followed by
// the backspaces that bring the cursor back. Each lasts the whole run, as a
// signal handler may write it while the game stops or dies.
std::map<int, std::string> plainHintErasers;

// HintFits: the hint stays on the cursor's line, short of its last column,
// so that the screen never wraps or scrolls it away from where it erases.
bool HintFits(const Screen& screen, int hintColumns) {
    const int width = screen.Columns() > 0 ? screen.Columns() : USUAL_COLUMNS;
    const int used = ColumnsOf(screen.CurrentLine());
    if (used > 0 && used % width == 0) return false;  // a full line: the cursor waits past its end
    return used % width + hintColumns < width;
}

// HintEraser: what takes the hint off again: the end of the line cleared,
// or blanks written over it on a plain screen. The cursor stays.
const char* HintEraser(const Screen& screen, int hintColumns) {
    if (screen.Styled()) return ERASE_TO_END_OF_LINE;
    std::string& eraser = plainHintErasers[hintColumns];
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

// NextKeyOrHint: the next key press, however long it takes; when none has
// come for a few seconds, `hint` (none when nullptr) stands where the cursor
// is, dim where the screen can show it, and is gone without a trace the
// moment a key comes or the game is stopped.
Arrival NextKeyOrHint(KeyReader& keys, Screen& screen, Key& key, const char* hint) {
    if (hint == nullptr) return keys.NextKey(key);
    const Arrival arrival = keys.NextKey(key, HINT_DELAY_MS);
    return arrival == Arrival::SILENCE ? AwaitKeyUnderHint(keys, screen, key, hint) : arrival;
}

}  // namespace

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

// ---- Line editing: the typed line, its cursor, and the screen kept in step

namespace {

const unsigned char CTRL_A = 0x01;
const unsigned char CTRL_E = 0x05;
const unsigned char CTRL_H = 0x08;
const unsigned char BACKSPACE = 0x7F;
// What a read on an empty line says when it has waited a while: without a
// prompt, nothing else on the screen tells that the game wants a line.
const char LINE_HINT[] = "(type, then Enter)";

// Move: what a key that sends an escape sequence does to the line; NONE for
// the rest (Up, Down, function keys, the markers around pasted text).
enum class Move { NONE, LEFT, RIGHT, HOME, END, DELETE };

// The sequences of the keys that edit, in the forms terminals send them.
struct SequenceMove {
    const char* sequence;
    Move move;
};
const SequenceMove SEQUENCE_MOVES[] = {
    {"\x1b[D", Move::LEFT},  {"\x1bOD", Move::LEFT},  {"\x1b[C", Move::RIGHT},  {"\x1bOC", Move::RIGHT},
    {"\x1b[H", Move::HOME},  {"\x1bOH", Move::HOME},  {"\x1b[1~", Move::HOME},  {"\x1b[7~", Move::HOME},
    {"\x1b[F", Move::END},   {"\x1bOF", Move::END},   {"\x1b[4~", Move::END},   {"\x1b[8~", Move::END},
    {"\x1b[3~", Move::DELETE},
};

// MoveOf: what the key that sent `sequence` does.
Move MoveOf(const std::string& sequence) {
    for (const SequenceMove& known : SEQUENCE_MOVES) {
        if (sequence == known.sequence) return known.move;
    }
    return Move::NONE;
}

// IsBlank: what separates the words Ctrl-W erases.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// IsKey: is the byte the player's key for this (none when 0)?
bool IsKey(unsigned char byte, unsigned char key) { return key != 0 && byte == key; }

// ShownInLine: typed text as the line shows it. A tab shows as ^I: its width
// depends on a column the game cannot know, and the editing must know what
// each character takes on the screen.
std::string ShownInLine(const std::string& text) {
    std::string shown;
    for (const char c : text) shown += c == '\t' ? "^I" : Echoed(std::string(1, c));
    return shown;
}

// WidthInLine: the columns that typed text takes as the line shows it.
int WidthInLine(const std::string& text) { return ColumnsOf(ShownInLine(text)); }

// Outcome: where a key leaves the line.
enum class Outcome { GOING_ON, ENTERED, ENDED };

// LineEdit: the line being typed, its cursor, and the screen kept in step.
class LineEdit {
public:
    LineEdit(Screen& screen, const EditingKeys& editing)
        : screen_(screen), editing_(editing), prompt_(screen.CurrentLine()) {}

    const std::string& Line() const { return line_; }
    // ShowsNothing: the cursor's line is empty: no prompt, nothing typed.
    bool ShowsNothing() const { return prompt_.empty() && line_.empty(); }
    Outcome Take(const Key& key);
    void ShowAgain();

private:
    Outcome TakeControl(unsigned char key);
    void Apply(Move move);
    size_t CharacterBefore(size_t at) const;
    int WidthAt(size_t at) const;
    size_t StepBack(size_t at) const;
    size_t StepForward(size_t at) const;
    size_t WordStartBefore(size_t at) const;
    void Replace(size_t from, size_t to, const std::string& text);
    void MoveTo(size_t at);

    Screen& screen_;              // where the typing shows
    const EditingKeys& editing_;  // the player's own editing keys
    const std::string prompt_;    // the game's text before the typing, shown again after a stop
    std::string line_;            // well-formed characters only
    size_t cursor_ = 0;           // a byte offset at the start of a character
};

// Take: one key press's effect on the line.
Outcome LineEdit::Take(const Key& key) {
    if (key.kind == KeyKind::SEQUENCE) Apply(MoveOf(key.bytes));
    if (key.kind != KeyKind::CHARACTER) return Outcome::GOING_ON;
    const unsigned char first = static_cast<unsigned char>(key.bytes[0]);
    if (key.bytes.size() == 1 && (first < 0x20 || first == BACKSPACE)) return TakeControl(first);
    size_t length;
    if (!IsControl(CharacterAt(key.bytes, 0, length))) Replace(cursor_, cursor_, key.bytes);
    return Outcome::GOING_ON;
}

// TakeControl: Enter, the editing keys, or a tab typed into the line
// (shown as ^I). Any other control key is no text: a name never holds one.
Outcome LineEdit::TakeControl(unsigned char key) {
    if (key == '\n' || key == '\r') {
        screen_.Echo("\n");
        return Outcome::ENTERED;
    }
    if (IsKey(key, editing_.endOfInput)) {
        if (line_.empty()) return Outcome::ENDED;
        Apply(Move::DELETE);
    } else if (key == BACKSPACE || key == CTRL_H || IsKey(key, editing_.erase)) {
        Replace(StepBack(cursor_), cursor_, "");
    } else if (IsKey(key, editing_.kill)) {
        Replace(0, cursor_, "");
    } else if (IsKey(key, editing_.wordErase)) {
        Replace(WordStartBefore(cursor_), cursor_, "");
    } else if (key == CTRL_A) {
        Apply(Move::HOME);
    } else if (key == CTRL_E) {
        Apply(Move::END);
    } else if (key == '\t') {
        Replace(cursor_, cursor_, "\t");
    }
    return Outcome::GOING_ON;
}

// Apply: a key that moves the cursor, or Delete.
void LineEdit::Apply(Move move) {
    switch (move) {
        case Move::LEFT: MoveTo(StepBack(cursor_)); break;
        case Move::RIGHT: MoveTo(StepForward(cursor_)); break;
        case Move::HOME: MoveTo(0); break;
        case Move::END: MoveTo(line_.size()); break;
        case Move::DELETE: Replace(cursor_, StepForward(cursor_), ""); break;
        case Move::NONE: break;
    }
}

// CharacterBefore: where the character that ends at `at` begins.
size_t LineEdit::CharacterBefore(size_t at) const {
    do --at;
    while (at > 0 && IsContinuation(static_cast<unsigned char>(line_[at])));
    return at;
}

// WidthAt: the columns of the one character at `at`.
int LineEdit::WidthAt(size_t at) const {
    size_t length;
    CharacterAt(line_, at, length);
    return WidthInLine(line_.substr(at, length));
}

// StepBack: one step left: a character with the marks drawn on it.
size_t LineEdit::StepBack(size_t at) const {
    if (at == 0) return 0;
    do at = CharacterBefore(at);
    while (at > 0 && WidthAt(at) == 0);
    return at;
}

// StepForward: one step right: a character with the marks drawn on it.
size_t LineEdit::StepForward(size_t at) const {
    if (at == line_.size()) return at;
    size_t length;
    CharacterAt(line_, at, length);
    at += length;
    while (at < line_.size() && WidthAt(at) == 0) {
        CharacterAt(line_, at, length);
        at += length;
    }
    return at;
}

// WordStartBefore: where Ctrl-W erases from: the blanks before the cursor,
// then the word before them.
size_t LineEdit::WordStartBefore(size_t at) const {
    while (at > 0 && IsBlank(line_[at - 1])) --at;
    while (at > 0 && !IsBlank(line_[at - 1])) --at;
    return at;
}

// Replace: put `text` in place of the bytes from `from` to `to` (the cursor
// stands at one of them) and leave the cursor after it. The screen gets the
// rest of the line written again, blanks over the columns it no longer
// takes, and the cursor moved back to its place.
void LineEdit::Replace(size_t from, size_t to, const std::string& text) {
    std::string shown = CursorBack(WidthInLine(line_.substr(from, cursor_ - from)));
    const int freed = WidthInLine(line_.substr(from, to - from)) - WidthInLine(text);
    line_.replace(from, to - from, text);
    cursor_ = from + text.size();
    const std::string rest = line_.substr(cursor_);
    const int blanks = freed > 0 ? freed : 0;
    shown += ShownInLine(text) + ShownInLine(rest) + std::string(static_cast<size_t>(blanks), ' ');
    shown += CursorBack(WidthInLine(rest) + blanks);
    screen_.Echo(shown);
}

// MoveTo: the cursor to another place in the line; going right writes the
// characters passed over again, which works on any screen.
void LineEdit::MoveTo(size_t at) {
    if (at < cursor_) {
        screen_.Echo(CursorBack(WidthInLine(line_.substr(at, cursor_ - at))));
    } else {
        screen_.Echo(ShownInLine(line_.substr(cursor_, at - cursor_)));
    }
    cursor_ = at;
}

// ShowAgain: the prompt and the line typed so far, with the cursor where it
// was, on a fresh line after a stop.
void LineEdit::ShowAgain() {
    ShowLineAgain(screen_, prompt_);
    const std::string rest = line_.substr(cursor_);
    screen_.Echo(ShownInLine(line_) + CursorBack(WidthInLine(rest)));
}

}  // namespace

std::string EditLine(KeyReader& keys, Screen& screen, const EditingKeys& editing, bool hint) {
    LineEdit edit(screen, editing);
    Key key;
    for (;;) {
        const bool hinted = hint && edit.ShowsNothing();
        const Arrival arrival = NextKeyOrHint(keys, screen, key, hinted ? LINE_HINT : nullptr);
        if (arrival == Arrival::RESUMED) {
            edit.ShowAgain();
            continue;
        }
        if (arrival != Arrival::BYTE) return edit.Line();
        switch (edit.Take(key)) {
            case Outcome::ENTERED: return edit.Line() + '\n';
            case Outcome::ENDED: return std::string();
            case Outcome::GOING_ON: break;
        }
    }
}

// ---- Typed lines: the edited lines as std::cin reads them

TypedLines::TypedLines(std::function<std::string()> nextLine) : nextLine_(std::move(nextLine)) {}

TypedLines::int_type TypedLines::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    setg(nullptr, nullptr, nullptr);
    line_ = nextLine_();
    if (line_.empty()) return traits_type::eof();
    char* start = &line_[0];
    setg(start, start, start + line_.size());
    return traits_type::to_int_type(*start);
}

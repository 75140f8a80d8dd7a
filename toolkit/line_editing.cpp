#include "toolkit/line_editing.h"

#include "toolkit/characters.h"
#include "toolkit/key_wait.h"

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

// WidthInLine: the columns that text takes as the line shows it.
int WidthInLine(const std::string& text) {
    int width = 0;
    size_t length = 1;
    for (size_t at = 0; at < text.size(); at += length) {
        const char32_t c = CharacterAt(text, at, length);
        width += c < 0x20 || c == 0x7F ? 2 : CharacterWidth(c);
    }
    return width;
}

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

    Screen& screen_;
    const EditingKeys& editing_;
    const std::string prompt_;  // the game's text before the typing, shown again after a stop
    std::string line_;          // well-formed characters only
    size_t cursor_ = 0;         // a byte offset at the start of a character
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

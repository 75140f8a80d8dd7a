#ifndef THALORIAN_TOOLKIT_LINE_EDITOR_H
#define THALORIAN_TOOLKIT_LINE_EDITOR_H

#include <functional>
#include <ostream>
#include <streambuf>
#include <string>

// The line editor: what works alike on every keyboard the game reads key by
// key. A platform hands it the keyboard's bytes (ByteSource) and a screen to
// write on (Screen); it gives back whole key presses (KeyReader), the key
// waits and their hint (AwaitKey), and the lines the player types and edits
// behind a prompt (EditLine, read through TypedLines), and it keeps the text
// of the cursor's line (ShownLine). Every escape sequence it reads and
// writes is listed at the top of line_editor.cpp.

// ---- Keys: bytes from the platform, gathered into the key presses that sent them

// Arrival: what a wait on the keyboard brings.
enum class Arrival {
    BYTE,     // a typed byte, or a whole key
    SILENCE,  // nothing within the time given
    GONE,     // the keyboard is gone: the end of input
    RESUMED,  // the game was stopped and brought back: the screen moved on
};

// NO_TIME_LIMIT: wait as long as it takes.
const int NO_TIME_LIMIT = -1;

// ByteSource: the keyboard as a platform provides it, byte by byte.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // NextByte: the next typed byte, if one comes within `milliseconds`
    // (NO_TIME_LIMIT: however long it takes).
    virtual Arrival NextByte(unsigned char& byte, int milliseconds) = 0;
};

// KeyKind: what a key press sent.
enum class KeyKind {
    CHARACTER,  // one whole character, a control key included
    SEQUENCE,   // an escape sequence (arrows, function keys, Alt and a key) or a lone ESC
    STRAY,      // bytes that make no character: broken or cut-off UTF-8
};

// Key: one key press.
struct Key {
    KeyKind kind = KeyKind::STRAY;
    std::string bytes;
};

// KeyReader: the keyboard key press by key press. The bytes of one press
// come together; what does not follow at once (about 50 ms) is the next
// press, so a lone ESC never waits for another key.
class KeyReader {
public:
    explicit KeyReader(ByteSource& source);
    // NextKey: the next key press, if it begins within `milliseconds`.
    Arrival NextKey(Key& key, int milliseconds = NO_TIME_LIMIT);

private:
    bool NextSoon(unsigned char& byte);
    void TakeRestOfCharacter(Key& key);
    void TakeRestOfSequence(Key& key);
    void TakeControlSequence(Key& key);

    ByteSource& source_;     // the platform's keyboard
    int ahead_ = -1;         // a byte read with one key that begins the next
    bool resumed_ = false;   // the game came back from a stop amid a key's bytes
};

// ---- The screen: where typing, hints and prompts shown again are written

// Screen: the player's screen as the line editor and the key waits use it,
// beside the story the game tells through Out(). Each platform with a
// keyboard the game reads key by key provides one.
class Screen {
public:
    virtual ~Screen() = default;
    // Echo: typing as the player sees it; nothing when he turned echo off.
    virtual void Echo(const std::string& text) = 0;
    // Show: the game's own marks beside the story: a hint, a line shown
    // again after a stop. Shown whether echo is on or not.
    virtual void Show(const std::string& text) = 0;
    // ShowUntilTaken: as Show, for a mark that `erase` takes off again; if
    // the game is stopped or ends before that, the platform erases it first.
    virtual void ShowUntilTaken(const std::string& text, const char* erase) = 0;
    // Take: erase the mark shown by ShowUntilTaken.
    virtual void Take() = 0;
    // Styled: does the screen understand escape sequences (dim text,
    // erasing to the end of a line)?
    virtual bool Styled() const = 0;
    // Columns: how wide the screen is; 0 when nobody knows.
    virtual int Columns() const = 0;
    // CurrentLine: the text on the cursor's line, as the game wrote it:
    // the prompt of a line read.
    virtual std::string CurrentLine() const = 0;
};

// ShownLine: the game's story on its way to the screen, passed on unchanged,
// keeping the text of the line the cursor stands on: the prompt a line read
// or a key wait shows again after a stop, and how far along its line a hint
// would start.
class ShownLine : public std::streambuf {
public:
    explicit ShownLine(std::ostream& screen);
    // Text: the current line so far.
    const std::string& Text() const;
    // Note: text that reached the screen another way (the echo of typing).
    void Note(const char* text, size_t size);

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize size) override;
    int sync() override;

private:
    std::ostream& screen_;  // where the story goes on to
    std::string line_;      // the cursor's line since its last line break, its start when long
};

// ---- Key waits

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

// ---- Typed lines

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

// TypedLines: what std::cin reads from a keyboard on which the game edits
// each line itself. The stream gets each line exactly as a terminal line
// read hands it over, so every read of an answer works as it does from a
// file.
class TypedLines : public std::streambuf {
public:
    // nextLine: the player's next line with its line break; without one when
    // the keyboard went away in the middle; empty at the end of input.
    explicit TypedLines(std::function<std::string()> nextLine);

protected:
    int_type underflow() override;

private:
    std::function<std::string()> nextLine_;  // the platform's line read, EditLine at a keyboard
    std::string line_;                       // the line being read, line break included
};

// ---- Characters

// IsContinuation: a byte that carries on a UTF-8 character: 10xxxxxx. The
// rules for a name's text cut it with this too.
bool IsContinuation(unsigned char byte);

#endif

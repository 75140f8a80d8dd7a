#ifndef THALORIAN_TOOLKIT_KEYS_H
#define THALORIAN_TOOLKIT_KEYS_H

#include <string>

// The keyboard as the line editor and the key waits read it: bytes from the
// platform, gathered into the key presses that sent them.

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

    ByteSource& source_;
    int ahead_ = -1;         // a byte read with one key that begins the next
    bool resumed_ = false;   // the game came back from a stop amid a key's bytes
};

#endif

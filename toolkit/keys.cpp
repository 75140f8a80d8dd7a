#include "toolkit/keys.h"

#include "toolkit/characters.h"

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

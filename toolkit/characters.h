#ifndef THALORIAN_TOOLKIT_CHARACTERS_H
#define THALORIAN_TOOLKIT_CHARACTERS_H

#include <cstddef>
#include <string>

// Characters as a terminal shows them: UTF-8 sequences and the columns each
// character takes. The game never sets a locale, so it keeps its own small
// width table instead of asking the C library.

// SequenceLength: how many bytes the character that starts with this byte
// has; 0 for a byte that cannot start one (a stray continuation byte, or a
// byte that never appears in UTF-8).
int SequenceLength(unsigned char lead);

// IsContinuation: a byte that carries on a character: 10xxxxxx.
bool IsContinuation(unsigned char byte);

// CanFollowLead: may `second` come right after `lead`? Besides being a
// continuation byte, it rules out overlong forms, UTF-16 surrogates and code
// points past U+10FFFF, which are no characters either.
bool CanFollowLead(unsigned char lead, unsigned char second);

// CharacterAt: the code point of the well-formed character at `at`, and its
// length in bytes through `length`.
char32_t CharacterAt(const std::string& text, size_t at, size_t& length);

// CharacterWidth: two columns for a wide character (East Asian ideographs,
// most emoji), none for a combining mark or an invisible format character,
// one for the rest.
int CharacterWidth(char32_t c);

// IsControl: a C0 or C1 control, or DEL: no glyph of its own.
bool IsControl(char32_t c);

#endif

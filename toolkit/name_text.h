#ifndef THALORIAN_TOOLKIT_NAME_TEXT_H
#define THALORIAN_TOOLKIT_NAME_TEXT_H

#include <cstddef>
#include <string>

// What a name or nickname may hold, typed or saved: text of a bounded
// length without control characters. Shown raw, a control character could
// drive the player's terminal (set its title, its clipboard); a name of
// megabytes would make a roster no game should have to read.

// LONGEST_NAME: the bytes a typed line keeps, far more than any name, and
// few enough that fifty records of such names stay a small roster file.
const size_t LONGEST_NAME = 4096;

// ControlCharacterAt: the length of the control character that starts at
// `at` (a C0 control but the tab, DEL, or a C1 control in UTF-8), 0 if
// none does.
size_t ControlCharacterAt(const std::string& text, size_t at);

// HoldsControlCharacter: any control character anywhere in `text`.
bool HoldsControlCharacter(const std::string& text);

// WithoutControlCharacters: `text` with its control characters left out.
std::string WithoutControlCharacters(const std::string& text);

// CutToWholeCharacters: at most `limit` bytes of `text`, without the start
// of a character that the cut would split.
void CutToWholeCharacters(std::string& text, size_t limit);

#endif

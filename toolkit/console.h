#ifndef THALORIAN_TOOLKIT_CONSOLE_H
#define THALORIAN_TOOLKIT_CONSOLE_H

#include <cstdint>
#include <iosfwd>

#include "toolkit/string.h"

// Out, In: the player's screen and keyboard lines. Every game text goes to
// Out() and ends its lines with std::endl, so it is on screen before a pause.
std::ostream& Out();
std::istream& In();

// ClearScreen: scroll the old text away with 25 line breaks.
void ClearScreen();
// WaitForKey: wait for one key press, without echo and without Enter.
void WaitForKey();
// WaitForKeyEcho: as WaitForKey, but the key shows on the screen.
void WaitForKeyEcho();
// Delay: a dramatic pause of a number of milliseconds.
void Delay(int milliseconds);
// SystemPause: the press-any-key pause that ends the introduction.
void SystemPause();
// UseKeyHints: whether a silent wait at a terminal (a key wait, or a line
// read with nothing on the cursor's line) shows a hint after a few seconds
// without a key (it does unless the player said --no-hints).
void UseKeyHints(bool on);
// DiscardLine: throw away the rest of the typed line (at most 100 characters).
void DiscardLine();
// GetInt: read a number from low to high, asking again until it fits.
int32_t GetInt(int32_t low, int32_t high);

// ReadLetter: one typed character after any white space; the rest of the
// line stays for the next read. The game ends if the player's input has.
char ReadLetter();
// TryReadLetter: as ReadLetter, but tells the caller about the end of input.
bool TryReadLetter(char& letter);
// IsYes, IsNo: a Y/N answer in either letter case.
bool IsYes(char letter);
bool IsNo(char letter);
// AnswersYes: read a Y/N answer; true for Y or y, any other letter is no.
bool AnswersYes();

// ReadLine: one whole typed line; the game ends if the player's input has.
void ReadLine(String& line);
// EndOfInput: the player's input is gone: end the game without saving.
[[noreturn]] void EndOfInput();

// ToNumber: the typed word as a number, the way atoi reads it, held to the
// 32-bit range so that a huge number is never taken for a small one.
int32_t ToNumber(const char* word);

#endif

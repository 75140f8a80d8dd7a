#include "toolkit/console.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <string>

#include "toolkit/console_seam.h"
#include "toolkit/name_text.h"

std::ostream& Out() { return TheConsoleSeam().terminal->Story(); }
std::istream& In() { return TheConsoleSeam().terminal->Lines(); }

void ClearScreen() {
    for (int i = 0; i < 25; ++i) Out() << std::endl;
}

void WaitForKey() { TheConsoleSeam().terminal->WaitForKey(false); }
void WaitForKeyEcho() { TheConsoleSeam().terminal->WaitForKey(true); }

void Delay(int milliseconds) {
    TheConsoleSeam().terminal->HoldKeys();
    TheConsoleSeam().clock->Sleep(milliseconds);
}

void SystemPause() { TheConsoleSeam().terminal->PressAnyKey(); }
void UseKeyHints(bool on) { TheConsoleSeam().terminal->UseHints(on); }

void DiscardLine() { In().ignore(100, '\n'); }

int32_t ToNumber(const char* word) {
    while (std::isspace(static_cast<unsigned char>(*word))) ++word;
    const bool negative = *word == '-';
    if (*word == '-' || *word == '+') ++word;
    long long magnitude = 0;
    while (std::isdigit(static_cast<unsigned char>(*word))) {
        if (magnitude <= INT_MAX) magnitude = magnitude * 10 + (*word - '0');
        ++word;
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int32_t>(value);
}

// KeepWhatWasRead: a last line without a line break still counts; the end
// of input is met by the read after it.
static void KeepWhatWasRead() {
    In().clear(In().rdstate() & ~std::ios::failbit);
}

int32_t GetInt(int32_t low, int32_t high) {
    for (;;) {
        // Only a word that never comes ends the game: a typed NUL byte reads
        // as a word without characters, yet the player did answer.
        if ((In() >> std::ws).eof()) EndOfInput();
        String word;
        In() >> word;
        KeepWhatWasRead();
        const int32_t value = ToNumber(word.c_str());
        if (low <= value && value <= high) return value;
        Out() << "Must be between " << low << " and " << high << "." << std::endl;
    }
}

bool TryReadLetter(char& letter) { return static_cast<bool>(In() >> letter); }

char ReadLetter() {
    char letter;
    if (!TryReadLetter(letter)) EndOfInput();
    return letter;
}

bool IsYes(char letter) { return letter == 'Y' || letter == 'y'; }

bool IsNo(char letter) { return letter == 'N' || letter == 'n'; }

bool AnswersYes() { return IsYes(ReadLetter()); }

// ReadBoundedLine: the next line without its line break, of which at most
// `limit` bytes and whole characters are kept; the rest of it is read and
// left, so that a line of gigabytes takes no more memory than that.
static void ReadBoundedLine(std::istream& in, std::string& line, size_t limit) {
    char chunk[4096];
    for (;;) {
        in.get(chunk, sizeof chunk, '\n');
        const size_t got = static_cast<size_t>(in.gcount());
        if (line.size() <= limit) line.append(chunk, std::min(got, limit + 1 - line.size()));
        if (in.eof()) break;
        if (got == 0) in.clear(in.rdstate() & ~std::ios::failbit);  // the line break came first
        if (in.peek() == '\n') {
            in.get();
            break;
        }
    }
    CutToWholeCharacters(line, limit);
}

void ReadLine(String& line) {
    // As for GetInt: a line of NUL bytes alone is still a line.
    if (In().peek() == std::char_traits<char>::eof()) EndOfInput();
    std::string typed;
    ReadBoundedLine(In(), typed, LONGEST_NAME);
    KeepWhatWasRead();
    // A name is text: no control character, a CR of CR LF ends included,
    // ever reaches a roster, where it would be damage.
    AssignLine(line, WithoutControlCharacters(typed));
}

void EndOfInput() {
    Out() << std::endl;
    TheConsoleSeam().endOfInput();
    std::abort();  // an ending that returned would play on without input
}

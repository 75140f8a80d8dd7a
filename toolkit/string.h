#ifndef THALORIAN_TOOLKIT_STRING_H
#define THALORIAN_TOOLKIT_STRING_H

#include <cstdint>
#include <iosfwd>
#include <string>

// String: text that owns its buffer and checks every index, so that a
// slip in the game's code stops the game instead of corrupting a roster.
class String {
public:
    String();
    String(const char* s);  // NOLINT: texts are written as plain literals
    String(const String& other);
    ~String();

    String& operator=(const String& other);
    String& operator=(const char* s);
    String& operator=(char c);

    String& operator+=(const String& other);
    String& operator+=(char c);

    char& operator[](int k);
    const char& operator[](int k) const;

    int32_t length() const { return length_; }
    const char* c_str() const { return buffer_; }

    // Growth: how much room an append leaves: EXACT for a text added whole,
    // TO_SPARE for one added a character at a time, as the readers do, so
    // that a long word is not copied at every character.
    enum class Growth { EXACT, TO_SPARE };

    // Append: add a text of a known length.
    void Append(const char* text, int32_t textLength, Growth growth);

private:
    friend void DropTrailingCarriageReturn(String& line);
    void Assign(const char* text, int32_t textLength);
    [[noreturn]] void IndexOutOfRange(int k) const;

    int32_t length_;
    int32_t capacity_;
    char* buffer_;
};

bool operator==(const String& a, const String& b);
bool operator!=(const String& a, const String& b);
// Comparing with a literal ("" for an empty slot) makes no copy of it.
bool operator==(const String& a, const char* b);
bool operator!=(const String& a, const char* b);

std::ostream& operator<<(std::ostream& out, const String& s);
// Reads one word; the white space that ended it stays in the stream.
std::istream& operator>>(std::istream& in, String& s);
// AssignLine: a line read whole, as the text keeps it: without zero bytes.
void AssignLine(String& s, const std::string& line);
// Reads one line; its line break is consumed and not stored.
std::istream& getline(std::istream& in, String& s);

// DropTrailingCarriageReturn: a line typed or saved with CR LF ends keeps
// its text without the CRs, so names match and read back as they were saved.
void DropTrailingCarriageReturn(String& line);

#endif

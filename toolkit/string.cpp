#include "toolkit/string.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <iostream>
#include <string>

#include "toolkit/fatal.h"

namespace {

// TextLength: how long a text given to a String is. No text at all is a
// slip in the game's own code; one that an int32_t cannot count cannot be
// held.
int32_t TextLength(const char* s) {
    if (s == nullptr) {
        std::cerr << "Assertion failed: s != 0" << std::endl;
        ExitWithoutSaving();
    }
    const size_t length = std::strlen(s);
    if (length >= INT32_MAX) ExitOutOfMemory();
    return static_cast<int32_t>(length);
}

}  // namespace

String::String() : length_(0), capacity_(1), buffer_(new char[1]) {
    buffer_[0] = '\0';
}

String::String(const char* s) : length_(0), capacity_(0), buffer_(nullptr) {
    length_ = TextLength(s);
    capacity_ = length_ + 1;
    buffer_ = new char[capacity_];
    std::memcpy(buffer_, s, capacity_);
}

String::String(const String& other)
    : length_(other.length_), capacity_(other.length_ + 1),
      buffer_(new char[other.length_ + 1]) {
    std::memcpy(buffer_, other.buffer_, capacity_);
}

String::~String() { delete[] buffer_; }

// Assign: copy a text in, reusing the buffer whenever it is large enough.
void String::Assign(const char* text, int32_t textLength) {
    if (capacity_ < textLength + 1) {
        delete[] buffer_;
        capacity_ = textLength + 1;
        buffer_ = new char[capacity_];
    }
    std::memmove(buffer_, text, textLength);
    buffer_[textLength] = '\0';
    length_ = textLength;
}

String& String::operator=(const String& other) {
    if (this != &other) Assign(other.buffer_, other.length_);
    return *this;
}

String& String::operator=(const char* s) {
    Assign(s, TextLength(s));
    return *this;
}

String& String::operator=(char c) {
    const char text[2] = {c, '\0'};
    Assign(text, 1);
    return *this;
}

// Append: room to spare doubles the new capacity, so a word or a line read
// one character at a time is reallocated only a few times. The text may be
// this string's own: the old buffer is freed only after it has been copied.
// A length beyond what an int32_t can count is out of memory.
void String::Append(const char* text, int32_t textLength, Growth growth) {
    const int64_t newLength = int64_t{length_} + textLength;
    if (newLength >= INT32_MAX) ExitOutOfMemory();
    if (newLength >= capacity_) {
        const int64_t wanted = (newLength + 1) * (growth == Growth::TO_SPARE ? 2 : 1);
        const int32_t newCapacity = static_cast<int32_t>(std::min<int64_t>(wanted, INT32_MAX));
        char* grown = new char[newCapacity];
        std::memcpy(grown, buffer_, length_);
        std::memcpy(grown + length_, text, textLength);
        delete[] buffer_;
        buffer_ = grown;
        capacity_ = newCapacity;
    } else {
        std::memmove(buffer_ + length_, text, textLength);
    }
    length_ = static_cast<int32_t>(newLength);
    buffer_[length_] = '\0';
}

String& String::operator+=(const String& other) {
    Append(other.buffer_, other.length_, other.length_ == 1 ? Growth::TO_SPARE : Growth::EXACT);
    return *this;
}

// A zero byte is no character of a text: appending it changes nothing.
String& String::operator+=(char c) {
    if (c != '\0') Append(&c, 1, Growth::TO_SPARE);
    return *this;
}

char& String::operator[](int k) {
    if (k < 0 || k >= length_) IndexOutOfRange(k);
    return buffer_[k];
}

const char& String::operator[](int k) const {
    if (k < 0 || k >= length_) IndexOutOfRange(k);
    return buffer_[k];
}

void String::IndexOutOfRange(int k) const {
    std::cerr << "index out of range: " << k << " string: " << buffer_ << std::endl;
    ExitWithoutSaving();
}

bool operator==(const String& a, const String& b) {
    return std::strcmp(a.c_str(), b.c_str()) == 0;
}

bool operator!=(const String& a, const String& b) { return !(a == b); }

bool operator==(const String& a, const char* b) { return std::strcmp(a.c_str(), b) == 0; }

bool operator!=(const String& a, const char* b) { return !(a == b); }

std::ostream& operator<<(std::ostream& out, const String& s) {
    return out << s.c_str();
}

std::istream& operator>>(std::istream& in, String& s) {
    s = "";
    char c;
    if (!(in >> c)) return in;
    while (!std::isspace(static_cast<unsigned char>(c))) {
        s += c;
        if (!in.get(c)) return in;
    }
    in.putback(c);
    return in;
}

void AssignLine(String& s, const std::string& line) {
    s = "";
    // Appended in pieces between the zero bytes, as if character by
    // character: a name of a gigabyte reads in seconds.
    size_t start = 0;
    while (start < line.size()) {
        const size_t zero = std::min(line.find('\0', start), line.size());
        if (zero - start >= INT32_MAX) ExitOutOfMemory();
        s.Append(line.data() + start, static_cast<int32_t>(zero - start), String::Growth::EXACT);
        start = zero + 1;
    }
}

std::istream& getline(std::istream& in, String& s) {
    std::string line;
    std::getline(in, line);
    AssignLine(s, line);
    // A line that the end of the input cut off is a failed read, so that a
    // reader can tell it from a whole line.
    if (in.eof()) in.setstate(std::ios::failbit);
    return in;
}

void DropTrailingCarriageReturn(String& line) {
    int32_t kept = line.length();
    while (kept > 0 && line[kept - 1] == '\r') --kept;
    line.length_ = kept;  // the buffer keeps its size, as an assignment would
    line.buffer_[kept] = '\0';
}

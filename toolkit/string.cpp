#include "toolkit/string.h"

#undef NDEBUG  // the null-text guard must hold in every build
#include <cassert>
#include <cctype>
#include <cstring>
#include <iostream>

#include "toolkit/fatal.h"

String::String() : length_(0), capacity_(1), buffer_(new char[1]) {
    buffer_[0] = '\0';
}

String::String(const char* s) : length_(0), capacity_(0), buffer_(nullptr) {
    assert(s != 0);
    length_ = static_cast<int32_t>(std::strlen(s));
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
    assert(s != 0);
    Assign(s, static_cast<int32_t>(std::strlen(s)));
    return *this;
}

String& String::operator=(char c) {
    const char text[2] = {c, '\0'};
    Assign(text, 1);
    return *this;
}

// Append: a one-character append doubles the new capacity, so a word or a
// line read one character at a time is reallocated only a few times.
String& String::operator+=(const String& other) {
    const String copy(other);  // appending a string to itself works
    const int32_t newLength = length_ + copy.length_;
    if (newLength >= capacity_) {
        int32_t newCapacity = newLength + 1;
        if (copy.length_ == 1) newCapacity *= 2;
        char* grown = new char[newCapacity];
        std::memcpy(grown, buffer_, length_ + 1);
        delete[] buffer_;
        buffer_ = grown;
        capacity_ = newCapacity;
    }
    std::memcpy(buffer_ + length_, copy.buffer_, copy.length_ + 1);
    length_ = newLength;
    return *this;
}

String& String::operator+=(char c) {
    const char text[2] = {c, '\0'};
    return *this += String(text);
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
    ExitAfterProgrammingError();
}

bool operator==(const String& a, const String& b) {
    return std::strcmp(a.c_str(), b.c_str()) == 0;
}

bool operator!=(const String& a, const String& b) { return !(a == b); }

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

std::istream& getline(std::istream& in, String& s) {
    s = "";
    char c;
    while (in.get(c) && c != '\n') s += c;
    return in;
}

void DropTrailingCarriageReturn(String& line) {
    int32_t kept = line.length();
    while (kept > 0 && line[kept - 1] == '\r') --kept;
    if (kept == line.length()) return;
    String text;
    for (int32_t k = 0; k < kept; ++k) text += line[k];
    line = text;
}

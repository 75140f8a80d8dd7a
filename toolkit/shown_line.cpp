/*
 * Passes every byte of the story to the screen stream and keeps the text after the last line
 * break, noting only bytes the screen accepted, plus any echoed typing handed to Note.
 */
#include "toolkit/shown_line.h"

namespace {

// A line longer than this is no prompt; its start is enough to go on.
const size_t KEPT = 4096;

}  // namespace

ShownLine::ShownLine(std::ostream& screen) : screen_(screen) {}

const std::string& ShownLine::Text() const { return line_; }

void ShownLine::Note(const char* text, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        if (text[i] == '\n') {
            line_.clear();
        } else if (line_.size() < KEPT) {
            line_ += text[i];
        }
    }
}

ShownLine::int_type ShownLine::overflow(int_type c) {
    // An end-of-file value asks only for room to write; answering anything but eof reports
    // success.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    if (!screen_.put(byte)) return traits_type::eof();
    Note(&byte, 1);
    return c;
}

std::streamsize ShownLine::xsputn(const char* text, std::streamsize size) {
    if (!screen_.write(text, size)) return 0;
    Note(text, static_cast<size_t>(size));
    return size;
}

int ShownLine::sync() { return screen_.flush() ? 0 : -1; }

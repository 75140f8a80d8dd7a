/*
 * Hands a stream the player's lines one at a time, asking nextLine for another only once the
 * current line is used up.
 */
#include "toolkit/typed_lines.h"

#include <utility>

TypedLines::TypedLines(std::function<std::string()> nextLine) : nextLine_(std::move(nextLine)) {}

TypedLines::int_type TypedLines::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    setg(nullptr, nullptr, nullptr);
    line_ = nextLine_();
    // An empty line is the end of input.
    if (line_.empty()) return traits_type::eof();
    char* start = &line_[0];
    setg(start, start, start + line_.size());
    return traits_type::to_int_type(*start);
}

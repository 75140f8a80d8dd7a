/*
 * Writes and reads the pair record: a heading, a count field, four fields for each entry, then an
 * end mark. Each field carries its length, so any bytes fit. Parsing accepts only text that
 * matches this layout exactly, end mark included, so a record cut short reads as none.
 */
#include "toolkit/pair_record.h"

#include <cstdlib>

namespace {

const std::string HEADING = "thalorian save of a pair\n";
const std::string END_MARK = "end\n";
const size_t MOST_ENTRIES = 8;
const size_t LONGEST_FIELD = 65536;

// Each field is its length in digits, a space, the bytes and a line break,
// so that a name may hold any byte a folder's name can.
void AddField(std::string& text, const std::string& field) {
    text += std::to_string(field.size()) + " " + field + "\n";
}

bool TakeField(const std::string& text, size_t& at, std::string& field) {
    size_t length = 0, digits = 0;
    // At most six digits are read, so the length cannot overflow before it is checked against
    // LONGEST_FIELD.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 6) {
        length = length * 10 + static_cast<size_t>(text[at++] - '0');
        ++digits;
    }
    if (digits == 0 || length > LONGEST_FIELD || at >= text.size() || text[at] != ' ') return false;
    ++at;
    // This check comes before text[at + length] is read, keeping that read inside the text. For "3
    // abc\n" the length is 3, the byte after "abc" is the line break, and the field is "abc".
    if (text.size() - at < length + 1 || text[at + length] != '\n') return false;
    field = text.substr(at, length);
    at += length + 1;
    return true;
}

}  // namespace

std::string PairRecordText(const std::vector<PairEntry>& entries) {
    std::string text = HEADING;
    AddField(text, std::to_string(entries.size()));
    for (const PairEntry& entry : entries) {
        AddField(text, entry.folderPath);
        AddField(text, entry.name);
        AddField(text, entry.temporaryName);
        AddField(text, entry.replaces ? "replaces" : "new");
    }
    return text + END_MARK;
}

bool ParsePairRecord(const std::string& text, std::vector<PairEntry>& entries) {
    entries.clear();
    if (text.compare(0, HEADING.size(), HEADING) != 0) return false;
    size_t at = HEADING.size();
    std::string count;
    // The count must be one character; anything below '1' fails here and anything above '8' fails
    // the next test, so only 1 to 8 entries parse.
    if (!TakeField(text, at, count) || count.size() != 1 || count[0] < '1') return false;
    const size_t wanted = static_cast<size_t>(count[0] - '0');
    if (wanted > MOST_ENTRIES) return false;
    for (size_t i = 0; i < wanted; ++i) {
        PairEntry entry;
        std::string replaces;
        if (!TakeField(text, at, entry.folderPath) || !TakeField(text, at, entry.name) ||
            !TakeField(text, at, entry.temporaryName) || !TakeField(text, at, replaces)) {
            return false;
        }
        if (replaces != "replaces" && replaces != "new") return false;
        entry.replaces = replaces == "replaces";
        entries.push_back(entry);
    }
    // The rest of the text must be exactly the end mark, with nothing after it.
    return text.compare(at, std::string::npos, END_MARK) == 0;
}

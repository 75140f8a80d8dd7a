/*
 * Finds and removes control characters in name text (C0 controls but the tab, DEL, and C1 controls
 * written as two UTF-8 bytes), and cuts text to a byte limit on a character boundary.
 * ControlCharacterAt is the one test the other two build on; it returns the control's length in
 * bytes, so a caller can step over a two-byte C1 control whole.
 */
#include "toolkit/name_text.h"

#include "toolkit/line_editor.h"

namespace {

const unsigned char TAB = 0x09, DEL = 0x7F, SPACE = 0x20;
// A C1 control in UTF-8: C2 followed by 80 to 9F.
const unsigned char C1_LEAD = 0xC2, C1_FIRST = 0x80, C1_LAST = 0x9F;

}  // namespace

size_t ControlCharacterAt(const std::string& text, size_t at) {
    const unsigned char byte = static_cast<unsigned char>(text[at]);
    if ((byte < SPACE && byte != TAB) || byte == DEL) return 1;
    // A C2 as the text's last byte has no second byte to check, so it counts as no control.
    if (byte != C1_LEAD || at + 1 >= text.size()) return 0;
    const unsigned char next = static_cast<unsigned char>(text[at + 1]);
    return next >= C1_FIRST && next <= C1_LAST ? 2 : 0;
}

bool HoldsControlCharacter(const std::string& text) {
    for (size_t at = 0; at < text.size(); ++at) {
        if (ControlCharacterAt(text, at) != 0) return true;
    }
    return false;
}

std::string WithoutControlCharacters(const std::string& text) {
    std::string kept;
    kept.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t control = ControlCharacterAt(text, at);
        const unsigned char byte = static_cast<unsigned char>(text[at]);
        // Removing a control can join bytes into a new C1 control: in C2 01 85, dropping 01 leaves
        // C2 kept just before 85, so the C2 is popped and the 85 skipped.
        if (control != 0) {
            at += control;
        } else if (!kept.empty() && static_cast<unsigned char>(kept.back()) == C1_LEAD && byte >= C1_FIRST &&
                   byte <= C1_LAST) {
            kept.pop_back();  // a C1 control that the removal of what stood between made
            ++at;
        } else {
            kept += text[at++];
        }
    }
    return kept;
}

void CutToWholeCharacters(std::string& text, size_t limit) {
    if (text.size() <= limit) return;
    // text[limit] is the first byte dropped; if it continues a character, the cut backs up to that
    // character's lead byte. For 61 C3 A9 with limit 2, text[2] is A9, end becomes 1, leaving only
    // 61.
    size_t end = limit;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end]))) --end;
    text.resize(end);
}

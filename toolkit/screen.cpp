#include "toolkit/screen.h"

std::string Echoed(const std::string& typed) {
    std::string shown;
    for (const char c : typed) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\n' && c != '\t') || byte == 0x7F) {
            shown += '^';
            shown += static_cast<char>(byte ^ 0x40);
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string CursorBack(int columns) { return std::string(static_cast<size_t>(columns), '\b'); }

void ShowLineAgain(Screen& screen, const std::string& text) {
    // Back to the start of the line, cleared where the screen can clear it;
    // a plain screen has the same text written over it instead.
    screen.Show(screen.Styled() ? "\r\x1b[K" : "\r");
    screen.Show(text);
}

#include "toolkit/terminal_posix.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "toolkit/page_bridge_web.h"

// The page's terminal, which the line editor reads as it reads a real one.
// It is the game's from the start: keys typed during the story wait in the
// page, it never echoes by itself, and there is nothing to give back.

namespace {

const int SEQUENCE_WAIT_MS = 50;  // how long the rest of an arrow key may take

// The editing keys of a terminal as it is usually set up: Backspace sends
// DEL, Ctrl-U kills the line, Ctrl-W the word, Ctrl-D ends the input.
const unsigned char DELETE_KEY = 0x7F;
const unsigned char CONTROL_U = 0x15;
const unsigned char CONTROL_W = 0x17;
const unsigned char CONTROL_D = 0x04;

bool Take(int typed, unsigned char& byte) {
    if (typed < 0) return false;
    byte = static_cast<unsigned char>(typed);
    return true;
}

}  // namespace

bool TakeTerminal() { return true; }

void RestoreTerminal() {}

bool ReadKeyboardByte(unsigned char& byte) { return Take(PageNextByte(PAGE_WAIT_FOREVER), byte); }

bool ReadKeyboardByteSoon(unsigned char& byte) { return Take(PageNextByte(SEQUENCE_WAIT_MS), byte); }

bool IsTerminalKey(unsigned char byte, int control) {
    switch (control) {
        case VERASE: return byte == DELETE_KEY;
        case VKILL: return byte == CONTROL_U;
        case VWERASE: return byte == CONTROL_W;
        case VEOF: return byte == CONTROL_D;
        default: return false;
    }
}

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

void ShowOnTerminal(const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

#include "toolkit/terminal.h"

#include <iostream>
#include <string>

#include "toolkit/key_by_key_terminal.h"
#include "platform/web/page_bridge.h"

// The game in a browser page: keys come from the page's terminal and are
// read, edited and hinted at as at a real terminal. The page's terminal is
// the game's from the start: keys typed during the story wait in the page,
// it never echoes by itself, and there is nothing to give back.

namespace {

const int PAGE_COLUMNS = 80;  // the page's terminal is as wide as a console window
// The editing keys of a terminal as it is usually set up: Backspace sends
// DEL, Ctrl-U kills the line, Ctrl-W the word, Ctrl-D ends the input.
const EditingKeys PAGE_EDITING_KEYS = {0x7F, 0x15, 0x17, 0x04};

// PageBytes: the keys typed into the page, byte by byte.
class PageBytes : public ByteSource {
public:
    Arrival NextByte(unsigned char& byte, int milliseconds) override {
        const int typed = PageNextByte(milliseconds < 0 ? PAGE_WAIT_FOREVER : milliseconds);
        if (typed < 0) return Arrival::SILENCE;
        byte = static_cast<unsigned char>(typed);
        return Arrival::BYTE;
    }
};

// PageScreen: typing and hints, written beside the story into the page.
class PageScreen : public Screen {
public:
    void Echo(const std::string& text) override {
        Show(text);
        TheShownLine().Note(text.data(), text.size());
    }
    void Show(const std::string& text) override { std::cout << text << std::flush; }
    void ShowUntilTaken(const std::string& text, const char* erase) override {
        Show(text);
        eraser_ = erase;
    }
    void Take() override {
        if (eraser_ != nullptr) Show(eraser_);
        eraser_ = nullptr;
    }
    bool Styled() const override { return true; }
    int Columns() const override { return PAGE_COLUMNS; }
    std::string CurrentLine() const override { return TheShownLine().Text(); }

private:
    const char* eraser_ = nullptr;  // what takes the hint off again
};

// PageTerminal: the page's terminal, always the game's.
class PageTerminal : public KeyByKeyTerminal {
public:
    bool ProblemsShareTheScreen() override { return true; }
    bool ProblemsReachAScreen() override { return true; }

protected:
    bool HasKeyboard() override { return true; }
    bool TakeKeyboard() override { return true; }
    ByteSource& Bytes() override { return bytes_; }
    Screen& KeyScreen() override { return screen_; }
    EditingKeys PlayersEditingKeys() override { return PAGE_EDITING_KEYS; }

private:
    PageBytes bytes_;
    PageScreen screen_;
};

}  // namespace

Terminal& SystemTerminal() {
    static PageTerminal terminal;
    return terminal;
}

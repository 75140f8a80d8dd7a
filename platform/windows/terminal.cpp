#include "toolkit/terminal.h"

#include <conio.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

// ReadOneKey: arrows and function keys arrive as two codes; both belong to
// the one key press.
void ReadOneKey(bool echo) {
    const int key = echo ? _getche() : _getch();
    if (key == 0 || key == 0xE0) _getch();
}

// WindowsTerminal: the console keeps keys typed ahead unseen and shows them
// at the next read; its key waits stay as they always were, without a hint.
class WindowsTerminal : public Terminal {
public:
    std::ostream& Story() override { return std::cout; }
    std::istream& Lines() override { return std::cin; }

    void WaitForKey(bool echo) override {
        if (_isatty(_fileno(stdin))) ReadOneKey(echo);
    }

    void PressAnyKey() override { std::system("pause"); }
    void HoldKeys() override {}
    void UseHints(bool) override {}
    bool ProblemsShareTheScreen() override { return _isatty(_fileno(stdout)) && _isatty(_fileno(stderr)); }
    bool ProblemsReachAScreen() override { return _isatty(_fileno(stderr)); }
};

}  // namespace

Terminal& SystemTerminal() {
    static WindowsTerminal terminal;
    return terminal;
}

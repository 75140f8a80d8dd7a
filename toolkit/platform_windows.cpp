#include "toolkit/platform.h"

#include <conio.h>
#include <io.h>
#include <windows.h>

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

}  // namespace

// The console keeps keys typed ahead unseen and shows them at the next read.
std::istream& PlatformKeyboard() { return std::cin; }

std::ostream& PlatformScreen() { return std::cout; }

void PlatformWaitForKey(bool echo) {
    if (!_isatty(_fileno(stdin))) return;
    ReadOneKey(echo);
}

// The console's key waits stay as they always were, without a hint.
void PlatformUseHints(bool) {}

void PlatformSleep(int milliseconds) {
    if (milliseconds > 0) Sleep(static_cast<DWORD>(milliseconds));
}

void PlatformSystemPause() { std::system("pause"); }

void PlatformRestoreTerminal() {}

bool PlatformProblemsShareTheScreen() { return _isatty(_fileno(stdout)) && _isatty(_fileno(stderr)); }

#ifndef THALORIAN_TESTS_SCRIPTED_CONSOLE_H
#define THALORIAN_TESTS_SCRIPTED_CONSOLE_H

#include <iosfwd>
#include <ostream>

#include "toolkit/clock.h"
#include "toolkit/terminal.h"

// ScriptedTerminal: a player who types a script, and a screen that keeps
// what the game shows; with `marked`, key waits leave their markers there:
// [key], [key-echo] and [system pause].
class ScriptedTerminal : public Terminal {
public:
    ScriptedTerminal(std::istream& typed, std::ostream& screen, bool marked)
        : typed_(typed), screen_(screen), marked_(marked) {}

    std::ostream& Story() override { return screen_; }
    std::istream& Lines() override { return typed_; }
    void WaitForKey(bool echo) override { Mark(echo ? "[key-echo]" : "[key]"); }
    void PressAnyKey() override { Mark("[system pause]"); }
    void HoldKeys() override {}
    void UseHints(bool) override {}
    bool ProblemsShareTheScreen() override { return false; }
    bool ProblemsReachAScreen() override { return false; }

private:
    void Mark(const char* marker) {
        if (marked_) screen_ << marker;
    }

    std::istream& typed_;
    std::ostream& screen_;
    bool marked_;
};

// ScriptedClock: pauses that take no time, each noted on the screen as
// [pause N] when there is one; a fixed calendar.
class ScriptedClock : public Clock {
public:
    explicit ScriptedClock(std::ostream* screen = nullptr) : screen_(screen) {}
    void Sleep(int milliseconds) override {
        if (screen_ != nullptr) *screen_ << "[pause " << milliseconds << "]";
    }
    int64_t CalendarSeconds() override { return 1000; }

private:
    std::ostream* screen_;
};

#endif

#ifndef THALORIAN_TOOLKIT_KEY_BY_KEY_TERMINAL_H
#define THALORIAN_TOOLKIT_KEY_BY_KEY_TERMINAL_H

#include <iosfwd>
#include <memory>
#include <ostream>

#include "toolkit/line_editor.h"
#include "toolkit/terminal.h"

// KeyByKeyTerminal: a terminal whose keyboard the game reads one key at a
// time and whose typed lines it edits itself: a real terminal, and the
// browser page's. A platform gives it the keyboard's bytes, the screen and
// the player's editing keys; the story's stream, the key waits with their
// hints, the typed lines and the labelled pause are written here once.
class KeyByKeyTerminal : public Terminal {
public:
    KeyByKeyTerminal();
    ~KeyByKeyTerminal() override;

    std::ostream& Story() override;
    std::istream& Lines() override;
    void WaitForKey(bool echo) override;
    void PressAnyKey() override;
    void HoldKeys() override;
    void UseHints(bool on) override;

protected:
    // HasKeyboard: the game's input is a keyboard, not a pipe or a file.
    virtual bool HasKeyboard() = 0;
    // TakeKeyboard: the keyboard set for keys one at a time, once; true while
    // the game reads it so, false when there is none.
    virtual bool TakeKeyboard() = 0;
    // Bytes, KeyScreen: where the keys come from, and where typing, echo and
    // hints are shown.
    virtual ByteSource& Bytes() = 0;
    virtual Screen& KeyScreen() = 0;
    // PlayersEditingKeys: the player's own erase, kill, word-erase and
    // end-of-input keys.
    virtual EditingKeys PlayersEditingKeys() = 0;
    // BeforeAWait: what the platform does as each wait begins.
    virtual void BeforeAWait() {}

private:
    KeyReader& Keys();
    void Wait(const KeyWait& wait);
    std::string NextTypedLine();

    bool hints_ = true;                // --no-hints keeps every wait silent
    std::ostream* story_ = nullptr;    // chosen at the first word of the story
    std::unique_ptr<std::ostream> shownStory_;  // the story through the shown line
    std::unique_ptr<KeyReader> keys_;  // made at the first key
    TypedLines typedLines_;            // what std::cin reads at a keyboard
    bool linesChosen_ = false;         // std::cin is set up for the rest of the run
};

// TheShownLine: standard output's current line, which the story and the
// echo of typing both write, for a hint's room and the prompt shown again.
ShownLine& TheShownLine();

#endif

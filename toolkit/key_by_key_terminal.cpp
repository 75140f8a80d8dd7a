#include "toolkit/key_by_key_terminal.h"

#include <iostream>

KeyByKeyTerminal::KeyByKeyTerminal() : typedLines_([this] { return NextTypedLine(); }) {}

KeyByKeyTerminal::~KeyByKeyTerminal() = default;

std::ostream& KeyByKeyTerminal::Story() {
    if (story_ == nullptr) {
        shownStory_.reset(new std::ostream(&TheShownLine()));
        story_ = HasKeyboard() ? shownStory_.get() : &std::cout;
    }
    return *story_;
}

std::istream& KeyByKeyTerminal::Lines() {
    if (!linesChosen_ && HasKeyboard()) std::cin.rdbuf(&typedLines_);  // for the rest of the run
    linesChosen_ = true;
    return std::cin;
}

void KeyByKeyTerminal::WaitForKey(bool echo) {
    if (TakeKeyboard()) Wait({echo, hints_});
}

void KeyByKeyTerminal::PressAnyKey() {
    std::ostream& screen = Story();
    screen << "Press any key to continue . . ." << std::flush;
    if (TakeKeyboard()) Wait({false, false});  // the pause says what it waits for
    screen << std::endl;
}

void KeyByKeyTerminal::HoldKeys() { TakeKeyboard(); }

void KeyByKeyTerminal::UseHints(bool on) { hints_ = on; }

KeyReader& KeyByKeyTerminal::Keys() {
    if (!keys_) keys_.reset(new KeyReader(Bytes()));
    return *keys_;
}

// Wait: one key, once the story so far is on the screen.
void KeyByKeyTerminal::Wait(const KeyWait& wait) {
    Story().flush();
    BeforeAWait();
    AwaitKey(Keys(), KeyScreen(), wait);
}

// NextTypedLine: the next line the player types and edits.
std::string KeyByKeyTerminal::NextTypedLine() {
    TakeKeyboard();
    BeforeAWait();
    return EditLine(Keys(), KeyScreen(), PlayersEditingKeys(), hints_);
}

ShownLine& TheShownLine() {
    static ShownLine shown(std::cout);
    return shown;
}

#ifndef THALORIAN_TOOLKIT_TERMINAL_H
#define THALORIAN_TOOLKIT_TERMINAL_H

#include <iosfwd>

// Terminal: the player's keyboard and screen as a platform gives them to the
// console operations. Each platform has one (SystemTerminal), which owns all
// it changes and gives it back however the game ends; a test puts in a
// script and a transcript instead.
//
// At a terminal, keys pressed while the game tells its story wait unseen:
// the next key wait takes them, or the next typed line shows them behind its
// prompt. From the first key wait, pause or typed line on, the terminal stays
// set for that until the game ends.
class Terminal {
public:
    virtual ~Terminal() = default;
    // Story: where the game tells its story.
    virtual std::ostream& Story() = 0;
    // Lines: the typed lines the game reads its answers from; at a terminal
    // the game edits each line itself.
    virtual std::istream& Lines() = 0;
    // WaitForKey: one key press straight from the keyboard, with or without
    // echo; at once when there is no keyboard. Where the platform can, a hint
    // appears after a few silent seconds.
    virtual void WaitForKey(bool echo) = 0;
    // PressAnyKey: the labelled press-any-key pause after the introduction.
    virtual void PressAnyKey() = 0;
    // HoldKeys: a pause begins; keys typed during it wait unseen.
    virtual void HoldKeys() = 0;
    // UseHints: a hint at silent waits for a key or a line, or none.
    virtual void UseHints(bool on) = 0;
    // ProblemsShareTheScreen: the story and the game's problems (standard
    // error) show on one screen.
    virtual bool ProblemsShareTheScreen() = 0;
    // ProblemsReachAScreen: the game's problems (standard error) go to a
    // screen the player reads, wherever the story goes.
    virtual bool ProblemsReachAScreen() = 0;
};

// SystemTerminal: this platform's.
Terminal& SystemTerminal();

#endif

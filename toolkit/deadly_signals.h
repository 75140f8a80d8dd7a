#ifndef THALORIAN_TOOLKIT_DEADLY_SIGNALS_H
#define THALORIAN_TOOLKIT_DEADLY_SIGNALS_H

// What must still happen when a signal ends the game: the player's terminal
// given back, the saves' own files that were never used removed. Each part
// of the game that needs it adds a step, safe in a signal handler; the
// steps run in the order they were added, and the game then dies of the
// signal, so that its shell sees how it ended. Nothing is caught until a
// step is added: a platform whose games end without signals adds none.

// AtDeadlySignal: add a step, once.
void AtDeadlySignal(void (*step)());

// DeadlySignalsHeld: while one lives, a signal that would end the game
// (Ctrl-C, a hang-up, kill) waits, so that a save once begun is finished,
// or given up cleanly, before the game ends.
class DeadlySignalsHeld {
public:
    DeadlySignalsHeld();
    ~DeadlySignalsHeld();
    DeadlySignalsHeld(const DeadlySignalsHeld&) = delete;
    DeadlySignalsHeld& operator=(const DeadlySignalsHeld&) = delete;
};

#endif

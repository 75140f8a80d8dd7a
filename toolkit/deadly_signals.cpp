#include "toolkit/deadly_signals.h"

#include <csignal>

namespace {

// The signals that end a game by default, where the platform has them: the
// keyboard's and the shell's, a screen that went away (SIGPIPE), a roster
// grown past the file size limit (SIGXFSZ) and a library's abort.
const int DEADLY_SIGNALS[] = {
    SIGINT, SIGTERM, SIGABRT,
#ifdef SIGHUP
    SIGHUP,
#endif
#ifdef SIGQUIT
    SIGQUIT,
#endif
#ifdef SIGPIPE
    SIGPIPE,
#endif
#ifdef SIGXFSZ
    SIGXFSZ,
#endif
};

const int MOST_STEPS = 8;
void (*steps[MOST_STEPS])();           // read by the handler: filled before it is caught
volatile std::sig_atomic_t stepCount = 0;
volatile std::sig_atomic_t holding = 0;  // saves in progress that hold the signals back
volatile std::sig_atomic_t pending = 0;  // a signal that came meanwhile, to end the game once they are over

// EndOfTheGame: every step, then death by the signal itself.
void EndOfTheGame(int sig) {
    for (std::sig_atomic_t i = 0; i < stepCount; ++i) steps[i]();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// OnDeadlySignal: a save in progress is finished first; an abort never
// waits, since the library that aborts cannot go on.
void OnDeadlySignal(int sig) {
    if (holding > 0 && sig != SIGABRT) {
        pending = sig;
        std::signal(sig, OnDeadlySignal);  // some platforms let go of the handler on the way in
        return;
    }
    EndOfTheGame(sig);
}

// Catch: take over a signal, unless the player's shell told the game to
// ignore it (a game started under nohup stays so).
void Catch(int sig) {
    if (std::signal(sig, OnDeadlySignal) == SIG_IGN) std::signal(sig, SIG_IGN);
}

}  // namespace

void AtDeadlySignal(void (*step)()) {
    for (std::sig_atomic_t i = 0; i < stepCount; ++i) {
        if (steps[i] == step) return;
    }
    if (stepCount == MOST_STEPS) return;
    steps[stepCount] = step;
    stepCount = stepCount + 1;
    if (stepCount == 1) {
        for (int sig : DEADLY_SIGNALS) Catch(sig);
    }
}

DeadlySignalsHeld::DeadlySignalsHeld() { holding = holding + 1; }

DeadlySignalsHeld::~DeadlySignalsHeld() {
    holding = holding - 1;
    if (holding == 0 && pending != 0) EndOfTheGame(pending);
}

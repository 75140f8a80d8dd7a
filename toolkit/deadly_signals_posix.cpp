#include "toolkit/deadly_signals.h"

#include <signal.h>

namespace {

// The signals that end a game by default: the keyboard's and the shell's,
// a screen that went away (SIGPIPE), a roster grown past the file size
// limit (SIGXFSZ) and a library's abort.
const int DEADLY_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ, SIGABRT};
// The ones a save holds back: those that come from outside the game.
const int HELD_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

const int MOST_STEPS = 8;
void (*steps[MOST_STEPS])();  // read by the handler: filled before it is installed
volatile sig_atomic_t stepCount = 0;
sigset_t maskBeforeHolding;   // what was blocked before a save held the signals
int holding = 0;              // saves in progress that hold them

void OnDeadlySignal(int sig) {
    for (sig_atomic_t i = 0; i < stepCount; ++i) steps[i]();
    signal(sig, SIG_DFL);
    raise(sig);
}

// Catch: take over a signal, unless the player's shell told the game to
// ignore it (a game started under nohup stays so).
void Catch(int sig) {
    struct sigaction previous;
    sigaction(sig, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) return;
    struct sigaction deadly = {};
    deadly.sa_handler = OnDeadlySignal;
    sigemptyset(&deadly.sa_mask);
    sigaction(sig, &deadly, nullptr);
}

}  // namespace

void AtDeadlySignal(void (*step)()) {
    for (sig_atomic_t i = 0; i < stepCount; ++i) {
        if (steps[i] == step) return;
    }
    if (stepCount == MOST_STEPS) return;
    steps[stepCount] = step;
    stepCount = stepCount + 1;
    if (stepCount == 1) {
        for (int sig : DEADLY_SIGNALS) Catch(sig);
    }
}

DeadlySignalsHeld::DeadlySignalsHeld() {
    if (holding++ > 0) return;
    sigset_t held;
    sigemptyset(&held);
    for (int sig : HELD_SIGNALS) sigaddset(&held, sig);
    sigprocmask(SIG_BLOCK, &held, &maskBeforeHolding);
}

DeadlySignalsHeld::~DeadlySignalsHeld() {
    if (--holding > 0) return;
    sigprocmask(SIG_SETMASK, &maskBeforeHolding, nullptr);
}

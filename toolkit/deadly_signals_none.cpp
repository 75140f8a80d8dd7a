#include "toolkit/deadly_signals.h"

// Windows and the browser end a game without signals: a console closed or a
// page left ends it through its exit, which lets go of every file.

void AtDeadlySignal(void (*)()) {}

DeadlySignalsHeld::DeadlySignalsHeld() {}

DeadlySignalsHeld::~DeadlySignalsHeld() {}

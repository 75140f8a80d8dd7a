/*
 * Prints one line of slow text, then waits its pause unless NO_PAUSE.
 */
#include "toolkit/timed_line.h"

#include <ostream>

#include "toolkit/console.h"

void SayTimedLine(const TimedLine& line) {
    Out() << line.text << std::endl;
    if (line.pause != NO_PAUSE) Delay(line.pause);
}

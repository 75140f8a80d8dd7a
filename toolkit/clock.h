#ifndef THALORIAN_TOOLKIT_CLOCK_H
#define THALORIAN_TOOLKIT_CLOCK_H

#include <cstdint>

// Clock: the time as the game knows it: the calendar that seeds the dice,
// and the pauses of the story. Each platform has one (SystemClock); a test
// notes each pause instead of sleeping through it.
class Clock {
public:
    virtual ~Clock() = default;
    // Sleep: the game stands still for a number of milliseconds, without
    // spinning; a pause cut short by a signal goes on for the rest.
    virtual void Sleep(int milliseconds) = 0;
    // CalendarSeconds: the calendar time in seconds.
    virtual int64_t CalendarSeconds() = 0;
};

// SystemClock: this platform's.
Clock& SystemClock();

#endif

/*
 * Windows clock: Sleep pauses the thread only for positive durations, and CalendarSeconds gives
 * the C library's current calendar time in seconds.
 */
#include "toolkit/clock.h"

#include <windows.h>

#include <ctime>

namespace {

class WindowsClock : public Clock {
public:
    void Sleep(int milliseconds) override {
        if (milliseconds > 0) ::Sleep(static_cast<DWORD>(milliseconds));
    }

    int64_t CalendarSeconds() override { return static_cast<int64_t>(std::time(nullptr)); }
};

}  // namespace

Clock& SystemClock() {
    static WindowsClock clock;
    return clock;
}

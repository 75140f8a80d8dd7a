#include "toolkit/clock.h"

#include <time.h>

#include <cerrno>
#include <ctime>

namespace {

// PosixClock: pauses on the monotonic clock, which no change of the date
// moves, slept through rather than spun.
class PosixClock : public Clock {
public:
    void Sleep(int milliseconds) override {
        if (milliseconds <= 0) return;
        struct timespec until;
        clock_gettime(CLOCK_MONOTONIC, &until);
        until.tv_sec += milliseconds / 1000;
        until.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000L;
        if (until.tv_nsec >= 1000000000L) {
            until.tv_sec += 1;
            until.tv_nsec -= 1000000000L;
        }
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
        }
    }

    int64_t CalendarSeconds() override { return static_cast<int64_t>(std::time(nullptr)); }
};

}  // namespace

Clock& SystemClock() {
    static PosixClock clock;
    return clock;
}

// Preloaded into the real games by end-to-end tests, so that a scripted run
// takes no time and, when asked, plays the same game every time: every pause
// on the monotonic clock is over at once, and THALORIAN_FIXED_CLOCK (seconds)
// stands in for the calendar clock that seeds the dice. With
// THALORIAN_STOP_AT_PAUSES set, each pause stops the game instead, until the
// test continues it: a test types there what a player types while the game
// pauses.
#include <signal.h>
#include <stdlib.h>
#include <time.h>

extern "C" int clock_nanosleep(clockid_t, int, const struct timespec*, struct timespec*) {
    if (getenv("THALORIAN_STOP_AT_PAUSES") != nullptr) raise(SIGSTOP);
    return 0;
}

extern "C" time_t time(time_t* result) {
    const char* fixed = getenv("THALORIAN_FIXED_CLOCK");
    time_t now;
    if (fixed != nullptr) {
        now = static_cast<time_t>(atoll(fixed));
    } else {
        struct timespec clock;
        clock_gettime(CLOCK_REALTIME, &clock);
        now = clock.tv_sec;
    }
    if (result != nullptr) *result = now;
    return now;
}

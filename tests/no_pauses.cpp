// Preloaded into the real games by end-to-end tests, so that a scripted run
// takes no time and, when asked, plays the same game every time: every pause
// on the monotonic clock is over at once, and THALORIAN_FIXED_CLOCK (seconds)
// stands in for the calendar clock that seeds the dice. With
// THALORIAN_STOP_AT_PAUSES set, each pause stops the game instead, until the
// test continues it: a test types there what a player types while the game
// pauses.
//
// A key wait at a terminal shows a hint after seconds without a key. A test
// never waits that long: the keyboard's long waits last until a key comes,
// or, with THALORIAN_HINT_AT_ONCE set, are over at once when no key is there.
#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/select.h>
#include <time.h>
#include <unistd.h>

extern "C" int clock_nanosleep(clockid_t, int, const struct timespec*, struct timespec*) {
    if (getenv("THALORIAN_STOP_AT_PAUSES") != nullptr) raise(SIGSTOP);
    return 0;
}

// Preloaded into wine, it skips the Windows games' pauses too: wine sleeps
// in select() with no descriptors to watch. Any other select is a real one.
extern "C" int select(int count, fd_set* reading, fd_set* writing, fd_set* failing, struct timeval* timeout) {
    if (count == 0 && reading == nullptr && writing == nullptr && failing == nullptr) return 0;
    using Select = int (*)(int, fd_set*, fd_set*, fd_set*, struct timeval*);
    static const auto real = reinterpret_cast<Select>(dlsym(RTLD_NEXT, "select"));
    return real(count, reading, writing, failing, timeout);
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

// WatchesKeyboard: is a terminal's keyboard, standard input, among the
// descriptors of a poll? (Wine's own polls are left alone.)
static bool WatchesKeyboard(const struct pollfd* watched, nfds_t count) {
    for (nfds_t i = 0; i < count; ++i) {
        if (watched[i].fd == STDIN_FILENO) return isatty(STDIN_FILENO) == 1;
    }
    return false;
}

extern "C" int poll(struct pollfd* watched, nfds_t count, int timeout) {
    const int LONG_WAIT_MS = 1000;  // longer than the rest of a key's bytes ever takes
    if (timeout >= LONG_WAIT_MS && WatchesKeyboard(watched, count)) {
        timeout = getenv("THALORIAN_HINT_AT_ONCE") != nullptr ? 0 : -1;
    }
    using Poll = int (*)(struct pollfd*, nfds_t, int);
    static const auto real = reinterpret_cast<Poll>(dlsym(RTLD_NEXT, "poll"));
    return real(watched, count, timeout);
}

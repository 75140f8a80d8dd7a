// Preloaded into the real games by end-to-end tests, so that a scripted run
// takes no time: every pause on the monotonic clock is over at once.
#include <time.h>

extern "C" int clock_nanosleep(clockid_t, int, const struct timespec*, struct timespec*) { return 0; }

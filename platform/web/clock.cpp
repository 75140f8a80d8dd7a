#include "toolkit/clock.h"

#include <ctime>

#include "platform/web/page_bridge.h"

namespace {

// PageClock: a pause lets the page run while it lasts.
class PageClock : public Clock {
public:
    void Sleep(int milliseconds) override {
        if (milliseconds > 0) PageSleep(milliseconds);
    }

    int64_t CalendarSeconds() override { return static_cast<int64_t>(std::time(nullptr)); }
};

}  // namespace

Clock& SystemClock() {
    static PageClock clock;
    return clock;
}

#include "toolkit/console_seam.h"

#include <cstdlib>

#include "toolkit/platform.h"

ConsoleSeam RealConsoleSeam() {
    ConsoleSeam seam;
    seam.input = &PlatformKeyboard();
    seam.output = &PlatformScreen();
    seam.waitForKey = PlatformWaitForKey;
    seam.delay = PlatformSleep;
    seam.systemPause = PlatformSystemPause;
    seam.draw = [](int32_t n) { return static_cast<int32_t>(std::rand() % n); };
    seam.endOfInput = [] {};
    return seam;
}

ConsoleSeam& TheConsoleSeam() {
    static ConsoleSeam seam = RealConsoleSeam();
    return seam;
}

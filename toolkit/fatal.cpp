#include "toolkit/fatal.h"

#include <cstdlib>
#include <iostream>

#include "toolkit/platform.h"

void ExitAfterProgrammingError() {
    PlatformRestoreTerminal();
    std::exit(1);
}

void VectorIndexOutOfRange(int k, int length) {
    std::cerr << "Illegal vector index: " << k << " max index = " << length - 1 << std::endl;
    ExitAfterProgrammingError();
}

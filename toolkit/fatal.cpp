#include "toolkit/fatal.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "toolkit/program.h"

// The terminal and the saved files are given back by the exit itself.
void ExitWithoutSaving() { std::exit(1); }

void VectorIndexOutOfRange(int k, int length) {
    std::cerr << "Illegal vector index: " << k << " max index = " << length - 1 << std::endl;
    ExitWithoutSaving();
}

void ExitOutOfMemory() {
    // Plain C output: with the memory gone, nothing here may allocate.
    std::fputs(ProgramName(), stderr);
    std::fputs(": out of memory\n", stderr);
    ExitWithoutSaving();
}

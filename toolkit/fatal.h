#ifndef THALORIAN_TOOLKIT_FATAL_H
#define THALORIAN_TOOLKIT_FATAL_H

// ExitAfterProgrammingError: a bad index is a slip in the game's own code;
// leave the terminal as it was found and stop with status 1, saving nothing.
[[noreturn]] void ExitAfterProgrammingError();

// VectorIndexOutOfRange: report a bad table index and stop.
[[noreturn]] void VectorIndexOutOfRange(int k, int length);

#endif

#ifndef THALORIAN_TOOLKIT_FATAL_H
#define THALORIAN_TOOLKIT_FATAL_H

// ExitWithoutSaving: the one way a game stops on a fatal error: leave the
// terminal as it was found and stop with status 1, saving nothing, so the
// roster files keep their old contents.
[[noreturn]] void ExitWithoutSaving();

// VectorIndexOutOfRange: report a bad table index and stop.
[[noreturn]] void VectorIndexOutOfRange(int k, int length);

// ExitOutOfMemory: the game cannot hold what it was given (a line of
// gigabytes): say so, leave the terminal as it was found and stop with
// status 1, saving nothing.
[[noreturn]] void ExitOutOfMemory();

#endif

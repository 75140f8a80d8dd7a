#ifndef THALORIAN_TOOLKIT_REPLACE_STEPS_H
#define THALORIAN_TOOLKIT_REPLACE_STEPS_H

// The steps of saving a file that no test can make fail for real (a root
// test can write anywhere, and a disk rarely fails on cue): a test names
// one, and every later save fails there. Not for the games themselves.
enum class ReplaceStep { NONE, OPEN, WRITE, SYNC, CLOSE, RENAME };

// FailReplaceStepForTesting: make every later save fail at `step`.
void FailReplaceStepForTesting(ReplaceStep step);

// ReplaceStepFails: asked by each platform's save before each step.
bool ReplaceStepFails(ReplaceStep step);

#endif

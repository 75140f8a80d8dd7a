#ifndef THALORIAN_TOOLKIT_FILE_REPLACE_H
#define THALORIAN_TOOLKIT_FILE_REPLACE_H

#include <string>

// ReplaceFileContents: give the file at `path` the new contents without ever leaving
// it half-written: the text goes to a temporary file beside it, which is
// synced and then renamed over the old one. On any failure the old file is
// untouched, the temporary file is removed, and the result is false.
bool ReplaceFileContents(const char* path, const std::string& contents);

// The steps of a replacement, for tests that make one of them fail.
enum class ReplaceStep { NONE, OPEN, WRITE, SYNC, CLOSE, RENAME };

// FailReplaceStepForTesting: make every later replacement fail at `step`.
void FailReplaceStepForTesting(ReplaceStep step);

// ReplaceStepFails: asked by each platform's replacement before each step.
bool ReplaceStepFails(ReplaceStep step);

// TemporaryPathFor: where the new contents wait before the rename.
std::string TemporaryPathFor(const char* path);

#endif

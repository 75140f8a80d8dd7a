#include "toolkit/file_replace.h"

namespace {
ReplaceStep failingStep = ReplaceStep::NONE;  // set only by tests
}

void FailReplaceStepForTesting(ReplaceStep step) { failingStep = step; }

bool ReplaceStepFails(ReplaceStep step) { return step == failingStep; }

std::string TemporaryPathFor(const char* path) { return std::string(path) + ".tmp"; }

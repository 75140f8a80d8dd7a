#include "toolkit/replace_steps.h"

namespace {

ReplaceStep failingStep = ReplaceStep::NONE;  // set only by tests

}  // namespace

void FailReplaceStepForTesting(ReplaceStep step) { failingStep = step; }

bool ReplaceStepFails(ReplaceStep step) { return step == failingStep; }

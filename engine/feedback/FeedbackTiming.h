#pragma once

#include "engine/feedback/FeedbackTimeScale.h"

namespace tb::feedback {

// When a step starts within its player's sequence, and on which clock.
struct FeedbackTiming {
    float InitialDelay = 0;  // seconds after the sequence starts
    FeedbackTimeScale TimeScale = FeedbackTimeScale::Scaled;
};

}  // namespace tb::feedback

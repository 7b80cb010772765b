#pragma once

namespace tb::feedback {

// Backward runs the sequence mirrored in time, each step from its end to its start.
enum class FeedbackDirection { Forward, Backward };

}  // namespace tb::feedback

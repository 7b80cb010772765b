#pragma once

namespace tb::feedback {

// Which clock a step runs on: game time, which the time scale slows and stops, or real time.
enum class FeedbackTimeScale { Scaled, Unscaled };

}  // namespace tb::feedback

#pragma once

namespace tb::tween {

// How a looping tween begins its next round: from its start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

}  // namespace tb::tween

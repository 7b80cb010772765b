#pragma once

namespace tb::feedback {

// One key of a curve: its value at a time and the slopes on either side of it.
struct Keyframe {
    float Time = 0;
    float Value = 0;
    float InTangent = 0;
    float OutTangent = 0;
};

}  // namespace tb::feedback

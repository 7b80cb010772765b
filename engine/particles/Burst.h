#pragma once

namespace tb::particles {

// `Count` particles at once when the system's playback time reaches `Time` (seconds into each cycle).
struct Burst {
    float Time = 0;
    int Count = 1;
};

}  // namespace tb::particles

#pragma once

#include <cstdio>
#include <string>

#include "engine/core/Subsystem.h"

namespace tb {
class World;
}

namespace tb::app {

// Writes the engine's counts (EngineStats) to a file as one JSON object a line, at the start and then
// after the first frame of each second of unscaled time, once the frame's destructions are done:
// {"t": 2, "frame": 120, "GlObjects": 41, "Tasks": 3, "Tweens": 0, "Particles": 12, "SceneObjects": 96,
//  "ResidentBytes": 81920000, "HeapBytes": 20480000, "MappedBytes": 40960000}. Unscaled time goes on while the game is paused, so the lines do too.
class StatsRecorder : public Subsystem {
public:
    // Throws std::runtime_error naming the file when it cannot be opened for writing.
    StatsRecorder(World& world, const std::string& path);
    StatsRecorder(const StatsRecorder&) = delete;
    StatsRecorder& operator=(const StatsRecorder&) = delete;
    ~StatsRecorder() override;

    void OnEndOfFrame() override;

private:
    void Write();

    World& _world;
    std::FILE* _file = nullptr;
    double _next = 0;
};

}  // namespace tb::app

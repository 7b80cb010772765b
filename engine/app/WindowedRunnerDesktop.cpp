// The desktop's loop of WindowedRunner: it blocks until the run is over.
#include <algorithm>
#include <thread>

#include "engine/app/WindowedRunner.h"
#include "engine/app/sdl/SdlInput.h"
#include "engine/core/World.h"

namespace tb::app {

WindowedRunner::~WindowedRunner() = default;

void WindowedRunner::Run(std::optional<double> maxSeconds, Ended ended) {
    // Held for End, which both ways out of the loop below reach once.
    _ended = std::move(ended);
    _end.reset();
    // A nanosecond less than asked, so a sum of frame times that rounding leaves just short of the
    // end still reaches it.
    if (maxSeconds) _end = _world.GetTime().UnscaledTime() + *maxSeconds - 1e-9;
    try {
        Clock::time_point last = Clock::now();
        float frameSeconds = 1.0f / 60.0f;  // the first frame's guess
        while (!Over()) {
            Clock::time_point start = Clock::now();
            if (!PumpEvents()) break;
            Step(frameSeconds);
            Pace(start);
            Clock::time_point now = Clock::now();
            // Measured after Pace, so the sleep counts as part of the frame; the floor of 0.0001 s
            // keeps a step from being zero.
            frameSeconds = std::max(1e-4f, std::chrono::duration<float>(now - last).count());
            last = now;
        }
    } catch (...) {
        End(std::current_exception());
        return;
    }
    // Outside the try, so an error thrown from here does not lead to a second End.
    End(nullptr);
}

void WindowedRunner::Pace(Clock::time_point frameStart) const {
    int fps = _world.GetApplication().TargetFrameRate();
    if (fps <= 0) return;
    // The deadline counts from the frame's start: at 50 fps, 5 ms of work leaves 15 ms to sleep,
    // and a late frame does not wait.
    std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(1.0 / fps)));
}

}  // namespace tb::app

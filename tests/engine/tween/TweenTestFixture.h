#pragma once

#include <cmath>

#include <gtest/gtest.h>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace tb::tween::test {

// A world stepped at 5 ms frames, which land on every time the tests name. Tweens made before the
// first frame start with it, so PlayTo(t) shows them t seconds in.
struct TweenTest : testing::Test {
    static constexpr float kFrame = 0.005f;

    void PlayTo(double seconds) {
        runner.Run(static_cast<int>(std::lround(seconds / kFrame)) - world.GetTime().FrameCount());
    }

    // A linear tween of `value`.
    Tween Linear(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }

    World world;
    app::HeadlessRunner runner{world, kFrame};
    Scene& scene = world.GetScene();
    float value = 0;
};

}  // namespace tb::tween::test

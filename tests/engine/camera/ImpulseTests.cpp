/*
 * Shakes the main camera with an ImpulseSource and measures how far it strays from a resting
 * virtual camera at (1, 2, 3). Offsets steps the world as it samples, so each call carries on
 * where the last one ended.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/ImpulseSource.h"
#include "tests/engine/camera/CameraFixture.h"

namespace tb::camera::test {
namespace {

struct ImpulseTest : CameraTest {
    ImpulseTest() {
        MakeCamera("Camera", {1, 2, 3});
        source.Duration = 0.5f;
        source.Frequency = 12;
        source.Amplitude = 0.25f;
        // Lets the brain take up the camera first, so later offsets come from the shake alone.
        runner.Step();
    }

    // The shake's offset along x in each of the next `frames` frames.
    std::vector<float> Offsets(int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            runner.Step();
            out.push_back(Shown().x - 1);
        }
        return out;
    }

    ImpulseSource& source = scene.CreateObject("Gun").AddComponent<ImpulseSource>();
};

// Largest distance from rest in frames from up to, but not including, to.
float Peak(const std::vector<float>& offsets, size_t from, size_t to) {
    float peak = 0;
    for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(offsets[i]));
    return peak;
}

TEST_F(ImpulseTest, AShakeAlongTheVelocityDecaysToZeroWithinItsDuration) {
    source.GenerateImpulse(glm::vec3(2, 0, 0));
    std::vector<float> offsets = Offsets(40);  // 30 frames of shake, then rest
    EXPECT_GT(Peak(offsets, 0, 10), 0.2f);
    EXPECT_LE(Peak(offsets, 0, 30), 0.5f);  // velocity x amplitude
    EXPECT_GT(Peak(offsets, 0, 10), Peak(offsets, 10, 20));
    EXPECT_GT(Peak(offsets, 10, 20), Peak(offsets, 20, 30));
    EXPECT_EQ(Peak(offsets, 30, 40), 0);
    EXPECT_EQ(main.GetTransform().Position(), glm::vec3(1, 2, 3));
}

TEST_F(ImpulseTest, ShakesAddUpAndOutliveTheirSource) {
    source.DefaultVelocity = {1, 0, 0};
    source.GenerateImpulse(2.0f);
    std::vector<float> single = Offsets(5);
    // With the 5 frames above this makes 35, past the 30 that a 0.5 s shake lasts, so the next
    // pair starts from rest.
    Offsets(30);
    source.GenerateImpulse(2.0f);
    source.GenerateImpulse(2.0f);
    scene.Destroy(source.GetGameObject());
    std::vector<float> twice = Offsets(5);
    // Two equal shakes give twice the offset frame by frame, which also requires each shake to
    // repeat exactly.
    for (size_t i = 0; i < twice.size(); ++i) EXPECT_NEAR(twice[i], 2 * single[i], 1e-5f);
    Offsets(30);
    EXPECT_EQ(Shown(), glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace tb::camera::test

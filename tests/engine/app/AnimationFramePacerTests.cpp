#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/AnimationFramePacer.h"

namespace tb::app {
namespace {

constexpr double kFrame = 1.0 / 60;

// The world frames each animation frame runs, for animation frames at `times` (seconds).
std::vector<int> FramesAt(const std::vector<double>& times) {
    AnimationFramePacer pacer;
    std::vector<int> frames;
    for (double t : times) frames.push_back(pacer.WholeFrames(pacer.Tick(t), kFrame));
    return frames;
}

std::vector<double> Every(double seconds, int count, double jitter = 0) {
    std::vector<double> times;
    for (int i = 0; i < count; ++i) times.push_back(i * seconds + (i % 2 ? jitter : -jitter) * seconds);
    return times;
}

int Total(const std::vector<int>& frames) {
    int total = 0;
    for (int f : frames) total += f;
    return total;
}

struct DisplayCase {
    const char* Name;
    double Hz;
    double Jitter;  // of a display frame, alternately early and late
    std::vector<int> FirstFrames;
};

class AnimationFramePacerDisplay : public testing::TestWithParam<DisplayCase> {};

// Over ten seconds of any display the world runs the frames of ten seconds, one at the very first.
TEST_P(AnimationFramePacerDisplay, KeepsUpWithRealTimeInWholeFrames) {
    const DisplayCase& display = GetParam();
    int count = static_cast<int>(std::round(10 * display.Hz)) + 1;
    std::vector<int> frames = FramesAt(Every(1 / display.Hz, count, display.Jitter));
    std::vector<int> first(frames.begin(), frames.begin() + static_cast<long>(display.FirstFrames.size()));
    EXPECT_EQ(first, display.FirstFrames);
    EXPECT_NEAR(Total(frames), 1 + 600, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, AnimationFramePacerDisplay,
    testing::Values(DisplayCase{"AtTheTarget", 60, 0, {1, 1, 1, 1}},
                    DisplayCase{"AtTheTargetWithJitter", 60, 0.2, {1, 1, 1, 1}},
                    DisplayCase{"Twice", 120, 0, {1, 1, 0, 1, 0}},
                    DisplayCase{"Half", 30, 0, {1, 2, 2, 2}}, DisplayCase{"Odd", 50, 0, {1, 1, 1, 2, 1}}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return info.param.Name; });

TEST(AnimationFramePacer, AfterAStallRunsAFewFramesAndDropsTheRestOfTheTime) {
    EXPECT_EQ(FramesAt({0, kFrame, 2 + kFrame, 2 + 2 * kFrame, 2 + 3 * kFrame}),
              (std::vector<int>{1, 1, AnimationFramePacer::MostFramesAtOnce, 1, 1}));
}

}  // namespace
}  // namespace tb::app

/*
 * Checks that playing this feedback fails with an error saying it is not implemented. Without a
 * delay the exception reaches the caller of PlayFeedbacks; with one it arises in a later frame and
 * ends up in the log.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "CodeBase/Test/Vzriv.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "tests/support/LogCapture.h"

namespace Pomrel::Test {
namespace {

struct VzrivTest : testing::Test {
    tb::World world;
    tb::app::HeadlessRunner runner{world, 0.02f};
    tb::feedback::FeedbackPlayer& player =
        world.GetScene().CreateObject("Ball").AddComponent<tb::feedback::FeedbackPlayer>();
};

TEST_F(VzrivTest, PlayingItFailsAsNotImplemented) {
    player.AddFeedback<Vzriv>();
    try {
        player.PlayFeedbacks();
        FAIL() << "played";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("not implemented"), std::string::npos) << e.what();
    }
}

TEST_F(VzrivTest, PlayedLaterInASequenceItsFailureIsLoggedByTheFrameLoop) {
    // At 0.02 s a step, the ten frames below cover 0.2 s, which passes the 0.1 s delay.
    // PlayFeedbacks itself returns normally.
    player.AddFeedback<Vzriv>().Timing.InitialDelay = 0.1f;
    player.PlayFeedbacks();
    tb::test::LogCapture log;
    runner.Run(10);
    EXPECT_TRUE(log.Contains("Vzriv: playing this feedback is not implemented"));
}

}  // namespace
}  // namespace Pomrel::Test

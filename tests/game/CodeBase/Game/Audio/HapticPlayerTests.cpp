/*
 * Checks which haptic events reach the world's event stream when the player or the output beneath
 * it is switched. The player is built without a reference to the output, and the tests judge it by
 * the captured events alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CodeBase/Game/HapticPlayer.h"
#include "engine/core/World.h"
#include "engine/services/HapticsOutput.h"
#include "tests/engine/services/EventCapture.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace Pomrel::Game {
namespace {

struct HapticPlayerTest : testing::Test {
    void PlayAll() {
        player.PlayLightFeedback();
        player.PlayMediumFeedback();
        player.PlayHardFeedback();
    }

    tb::World world;
    tb::services::HapticsOutput& haptics =
        world.AddSubsystem<tb::services::HapticsOutput>(world.GetEvents(), false);
    // Declared after the world because it is built on the world's events; reverse destruction then
    // ends the capture first.
    tb::test::EventCapture events{world.GetEvents()};
    HapticPlayer player;
};

TEST_F(HapticPlayerTest, NewPlayerIsEnabledAndPlaysTheThreeStrengths) {
    PlayAll();
    // The hard feedback is recorded under the name Heavy.
    EXPECT_THAT(events.Names("haptic"), ElementsAre("Light", "Medium", "Heavy"));
}

TEST_F(HapticPlayerTest, SwitchedOffItPlaysNothingUntilSwitchedOnAgain) {
    player.Switch(false);
    PlayAll();
    EXPECT_THAT(events.Events(), IsEmpty());
    player.Switch(true);
    player.PlayHardFeedback();
    EXPECT_THAT(events.Names("haptic"), ElementsAre("Heavy"));
}

TEST_F(HapticPlayerTest, LibraryOutputOffSilencesAnEnabledPlayer) {
    // The player itself stays enabled here, so the silence must come from the output's own switch.
    haptics.SetOutputEnabled(false);
    PlayAll();
    EXPECT_THAT(events.Events(), IsEmpty());
}

}  // namespace
}  // namespace Pomrel::Game

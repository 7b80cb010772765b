/*
 * Checks that played presets show up as "haptic" events in the order of play, and that the output
 * switch stops and restores them. The events are the only thing compared, so the tests need no
 * vibration hardware.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/EventLog.h"
#include "engine/core/Time.h"
#include "engine/services/HapticsOutput.h"
#include "tests/engine/services/EventCapture.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace tb::services {
namespace {

struct HapticsOutputTest : testing::Test {
    Time time;
    EventLog events{time};
    test::EventCapture capture{events};
};

void PlayAll(HapticsOutput& haptics) {
    haptics.Play(HapticPreset::Light);
    haptics.Play(HapticPreset::Medium);
    haptics.Play(HapticPreset::Heavy);
}

TEST_F(HapticsOutputTest, PresetsAreRecordedWhileOutputIsOn) {
    HapticsOutput haptics(events, false);
    EXPECT_TRUE(haptics.OutputEnabled());
    PlayAll(haptics);
    EXPECT_THAT(capture.Names("haptic"), ElementsAre("Light", "Medium", "Heavy"));
}

TEST_F(HapticsOutputTest, GlobalSwitchOffSilencesEveryPresetUntilSwitchedOnAgain) {
    HapticsOutput haptics(events, false);
    haptics.SetOutputEnabled(false);
    PlayAll(haptics);
    // Looks at events of all kinds, so flipping the switch must not record anything either.
    EXPECT_THAT(capture.Events(), IsEmpty());
    haptics.SetOutputEnabled(true);
    haptics.Play(HapticPreset::Heavy);
    // Only the preset played after switching on appears; the three played while off are dropped,
    // not replayed.
    EXPECT_THAT(capture.Names("haptic"), ElementsAre("Heavy"));
}

TEST_F(HapticsOutputTest, MachineWithoutAVibrationDeviceStillWorks) {
    HapticsOutput haptics(events, true);
    PlayAll(haptics);
    EXPECT_THAT(capture.Names("haptic"), ElementsAre("Light", "Medium", "Heavy"));
}

}  // namespace
}  // namespace tb::services

/*
 * Drives two actions with simulated keys and a joystick and checks the started, performed and
 * canceled events they raise. The fixture parses and enables a fresh set before each test. Input
 * given between two calls of Frame is evaluated by the next one, and a PhaseLog collects the
 * events of one action until Take empties it. Move is a value action that follows its controls and
 * Press a button that counts presses, so the same kind of key change gives them different events.
 */
#include <stdexcept>

#include <gmock/gmock.h>

#include "tests/engine/input/InputFixture.h"
#include "tests/support/LogCapture.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace tb::input::test {
namespace {

class InputActionTest : public InputFixture {
protected:
    void SetUp() override {
        asset = Parse();
        // Both pointers lead into the asset, which owns the actions and has to live as long as
        // they are used.
        move = asset->FindAction("Move");
        press = asset->FindAction("Press");
        asset->Enable();
    }

    std::unique_ptr<InputActionAsset> asset;
    InputAction* move = nullptr;
    InputAction* press = nullptr;
};

TEST_F(InputActionTest, ValueActionStartsPerformsOnEachChangeAndCancelsAtRest) {
    PhaseLog log(*move);
    // With all controls at rest an enabled action raises nothing and only waits.
    Frame();
    EXPECT_THAT(log.Take(), IsEmpty());
    EXPECT_FALSE(move->IsInProgress());

    keys.Press(Key::W);
    Frame();
    EXPECT_THAT(log.Take(), ElementsAre("started 0,1", "performed 0,1"));
    EXPECT_TRUE(move->IsInProgress());

    keys.Press(Key::D);
    Frame();
    // Two keys give a diagonal scaled to length 1: 1 / sqrt(2) = 0.7071 on each axis.
    EXPECT_THAT(log.Take(), ElementsAre("performed 0.7071,0.7071"));
    Frame();  // held: the value does not change
    EXPECT_THAT(log.Take(), IsEmpty());

    keys.Release(Key::W);
    Frame();
    EXPECT_THAT(log.Take(), ElementsAre("performed 1,0"));
    keys.Release(Key::D);
    Frame();
    EXPECT_THAT(log.Take(), ElementsAre("canceled 0,0"));
    EXPECT_FALSE(move->IsInProgress());
    EXPECT_EQ(move->Phase(), InputActionPhase::Waiting);
    EXPECT_EQ(move->ReadVector2(), glm::vec2(0));
}

TEST_F(InputActionTest, TheStrongestControlDrivesAndTheActionStaysInProgressUntilTheLastRests) {
    PhaseLog log(*move);
    // Length 0.5, from 0.3 and 0.4, so a key of length 1 outweighs it. The value stays until it is
    // written again, which is why the stick takes over once W is released.
    system.WriteValue("<Joystick>/stick", {0.3f, 0.4f});
    Frame();
    EXPECT_THAT(log.Take(), ElementsAre("started 0.3,0.4", "performed 0.3,0.4"));

    keys.Press(Key::W);
    Frame();
    EXPECT_EQ(move->ReadVector2(), glm::vec2(0, 1));
    keys.Release(Key::W);
    Frame();
    EXPECT_THAT(log.Take(), ElementsAre("performed 0,1", "performed 0.3,0.4"));

    keys.Press(Key::A);
    Frame();
    // The stick comes to rest while A still drives, so the value does not change and no event is
    // raised; only A's release cancels.
    system.WriteValue("<Joystick>/stick", {0, 0});
    Frame();
    EXPECT_TRUE(move->IsInProgress());
    keys.Release(Key::A);
    Frame();
    EXPECT_THAT(log.Take(), ElementsAre("performed -1,0", "canceled 0,0"));
}

TEST_F(InputActionTest, ButtonPerformsOncePerPressAndCancelsOnRelease) {
    PhaseLog log(*press);
    keys.Press(Key::Escape);
    Frame();
    EXPECT_THAT(log.Take(), ElementsAre("started 1,0", "performed 1,0"));
    EXPECT_EQ(press->Phase(), InputActionPhase::Performed);
    // Holding the key keeps the phase at Performed and raises nothing more.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_THAT(log.Take(), IsEmpty());

    keys.Release(Key::Escape);
    Frame();
    EXPECT_THAT(log.Take(), ElementsAre("canceled 0,0"));

    keys.Press(Key::Escape);
    Frame();
    keys.Press(Key::Back);  // a press of its own, though another bound key is held
    Frame();
    EXPECT_THAT(log.Take(),
                ElementsAre("started 1,0", "performed 1,0", "canceled 0,0", "started 1,0", "performed 1,0"));
}

TEST_F(InputActionTest, PressesShorterThanAFrameStillCountOnce) {
    PhaseLog log(*press);
    keys.Press(Key::Back);
    // The key is up again when the frame is evaluated, so the press is still reported in full but
    // with the value 0,0.
    keys.Release(Key::Back);
    Frame();
    EXPECT_THAT(log.Take(), ElementsAre("started 0,0", "performed 0,0", "canceled 0,0"));

    keys.Press(Key::Escape);
    Frame();
    log.Take();
    // Both changes fall into one frame: the old press is canceled first, then the new one starts,
    // although the key is down before and after.
    keys.Release(Key::Escape);
    keys.Press(Key::Escape);
    Frame();
    EXPECT_THAT(log.Take(), ElementsAre("canceled 0,0", "started 1,0", "performed 1,0"));
}

TEST_F(InputActionTest, InitialStateCheckDecidesWhetherAControlHeldAtEnableCounts) {
    asset->Disable();
    keys.Press(Key::W);
    keys.Press(Key::Escape);
    // Runs while the set is disabled, so both keys are already held and not newly pressed when it
    // is enabled.
    Frame();
    PhaseLog moveLog(*move);
    PhaseLog pressLog(*press);
    asset->Enable();
    Frame();
    EXPECT_THAT(moveLog.Take(), ElementsAre("started 0,1", "performed 0,1"));  // check on
    EXPECT_THAT(pressLog.Take(), IsEmpty());                                   // check off

    // A key that was held at enable has to be released before it can count; its release raises
    // nothing, since no press was in progress.
    keys.Release(Key::Escape);
    Frame();
    EXPECT_THAT(pressLog.Take(), IsEmpty());
    keys.Press(Key::Escape);
    Frame();
    EXPECT_THAT(pressLog.Take(), ElementsAre("started 1,0", "performed 1,0"));
}

TEST_F(InputActionTest, DisablingCancelsWhatIsInProgressAndStopsEvaluation) {
    PhaseLog log(*move);
    keys.Press(Key::S);
    Frame();
    log.Take();
    move->Disable();
    // The cancel is raised inside Disable itself, without waiting for a frame.
    EXPECT_THAT(log.Take(), ElementsAre("canceled 0,0"));
    EXPECT_EQ(move->Phase(), InputActionPhase::Disabled);
    EXPECT_TRUE(move->Map().Enabled());  // Press is still enabled
    Frame();
    EXPECT_THAT(log.Take(), IsEmpty());
    EXPECT_EQ(move->ReadVector2(), glm::vec2(0));

    move->Map().Disable();
    EXPECT_FALSE(move->Map().Enabled());
    // An action can be enabled alone although its map was disabled. S is still held, and Move's
    // initial state check picks it up, so it starts again.
    move->Enable();
    Frame();
    EXPECT_THAT(log.Take(), ElementsAre("started 0,-1", "performed 0,-1"));
}

TEST_F(InputActionTest, UnsubscribedCallbacksStopAndACallbackMayDisableItsAction) {
    PhaseLog log(*press);
    int performed = 0;
    auto token = press->Performed.Subscribe([&](const CallbackContext&) { ++performed; });
    // Subscribed after the PhaseLog, which therefore notes "started" before this handler disables
    // the action and "canceled" follows.
    press->Started.Subscribe([&](const CallbackContext& context) { context.Action().Disable(); });
    keys.Press(Key::Escape);
    Frame();
    EXPECT_EQ(performed, 0);  // disabled while starting: no performed
    EXPECT_THAT(log.Take(), ElementsAre("started 1,0", "canceled 0,0"));
    EXPECT_EQ(press->Phase(), InputActionPhase::Disabled);

    EXPECT_TRUE(press->Performed.Unsubscribe(token));
    // A token works once; the second attempt finds no handler and returns false.
    EXPECT_FALSE(press->Performed.Unsubscribe(token));
}

TEST_F(InputActionTest, AThrowingCallbackIsLoggedAndTheActionGoesOn) {
    tb::test::LogCapture logCapture;
    // Subscribed before the PhaseLog, so the throw keeps the log's own started handler from
    // running. The failure ends only that event: Performed is still raised and the action stays in
    // progress.
    move->Started.Subscribe([](const CallbackContext&) { throw std::runtime_error("boom"); });
    PhaseLog log(*move);
    keys.Press(Key::D);
    Frame();
    EXPECT_TRUE(logCapture.Contains("input action \"Move\": a started callback failed: boom"));
    EXPECT_THAT(log.Take(), ElementsAre("performed 1,0"));  // its own started was skipped after the throw
    EXPECT_TRUE(move->IsInProgress());
}

}  // namespace
}  // namespace tb::input::test

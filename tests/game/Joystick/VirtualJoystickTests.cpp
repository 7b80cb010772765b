/*
 * Plays presses, drags and releases on the touch area and compares three results: where the ring
 * and knob go, how opaque the ring is, and the stick value the game's input service reads. The
 * floating joystick moves under the finger and taps on the signal bus, while the fixed one stays
 * put and steers from its knob. Further tests change the area's layout, turn the canvas towards a
 * camera and lay the tutorial's tap catcher over the joystick.
 */
#include <gtest/gtest.h>

#include "Joystick/JoystickTutorialCrutch.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/game/Joystick/JoystickFixture.h"

namespace joystick_test {
namespace {

using tb::ui::test::ExpectNear;

class VirtualJoystickTest : public JoystickFixture {};

TEST_F(VirtualJoystickTest, TheFloatingJoystickSteersFromWhereTheFingerLandsUntilReleased) {
    Floating(true, false);
    // The fixture places the knob at (7, 7), so zero shows that creating the joystick moved it.
    EXPECT_EQ(knob->AnchoredPosition(), glm::vec2(0)) << "the knob is centred on the ring at creation";
    const glm::vec2 finger{100, 60};
    Press(finger);
    ExpectNear(RingCentre(), finger, "the joystick jumps under the finger");
    const struct {
        glm::vec2 Drag;
        glm::vec2 Move;
        glm::vec2 Knob;
    } cases[] = {
        {{30, 40}, {0.3f, 0.4f}, {30, 40}},
        {{150, 0}, {1, 0}, {100, 0}},
        {{0, -60}, {0, -0.6f}, {0, -60}},
    };
    for (const auto& c : cases) {
        // Drags are measured from the landing point, not from the previous case, so the cases do
        // not add up.
        MoveTo(finger + c.Drag);
        ExpectNear(service.Move(), c.Move, "move");
        ExpectNear(knob->AnchoredPosition(), c.Knob, "knob");
        EXPECT_TRUE(service.IsUnderControl());
    }
    Release(finger + glm::vec2(0, -60));
    EXPECT_EQ(service.Move(), glm::vec2(0));
    EXPECT_FALSE(service.IsUnderControl());
    EXPECT_EQ(knob->AnchoredPosition(), glm::vec2(0));
    ExpectNear(RingCentre(), {200, 75}, "back at its starting place");
}

TEST_F(VirtualJoystickTest, HidingShowingTheFirstTimeAndCentralisingFollowTheFlags) {
    const struct {
        const char* Label;
        bool Hide, ShowFirstTime, Centralize;
        float Before, Held, After;
        // Before, Held and After are the ring's opacity. 0.8 is neither of the values the joystick
        // sets, 0 and 1, so finding it means that the opacity was left alone: in the fourth case
        // the press leaves it and the release sets it to 1.
        glm::vec2 RestsAt;
    } cases[] = {
        {"hide, shown the first time", true, true, true, 0.8f, 1, 0, {200, 75}},
        {"hide", true, false, true, 0, 1, 0, {200, 75}},
        {"always shown", false, false, true, 1, 1, 1, {200, 75}},
        {"shown the first time, never hidden", false, true, true, 0.8f, 0.8f, 1, {200, 75}},
        {"stays where released", false, false, false, 1, 1, 1, {100, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        ring->GetGameObject().GetComponent<tb::ui::CanvasGroup>()->SetAlpha(0.8f);  // as authored
        VirtualJoystickFloating& joystick = Floating(c.Hide, c.ShowFirstTime, c.Centralize);
        EXPECT_FALSE(joystick.ShowFirstTime()) << "only creation reads it";
        EXPECT_EQ(Opacity(), c.Before);
        Press({100, 60});
        EXPECT_EQ(Opacity(), c.Held);
        Release({100, 60});
        EXPECT_EQ(Opacity(), c.After);
        ExpectNear(RingCentre(), c.RestsAt, "rest");
        // The next case adds a new joystick to the same area. The old one must be gone by then,
        // which takes the frame below, and the ring has to be put back because the last case
        // leaves it at (100, 60).
        GetWorld().GetScene().Destroy(joystick);
        ring->SetAnchoredPosition(glm::vec2(0));
        Frames(1);
    }
}

TEST_F(VirtualJoystickTest, EveryFloatingPressIsOneTapAndTheFixedKindTapsNever) {
    Floating(false, false);
    // The presses land at x = 50, 150 and 250, inside the area that spans the 400 wide screen.
    for (int i = 0; i < 3; ++i) Tap({50.0f + 100 * i, 40});
    EXPECT_EQ(taps.Taps, 3);

    // The floating joystick has to go first, or its own taps would be counted against the fixed
    // one.
    GetWorld().GetScene().Destroy(*area->GetComponent<VirtualJoystickFloating>());
    Frames(1);
    VirtualJoystick& fixed = Fixed();
    EXPECT_EQ(Opacity(), 1);
    Press({100, 60});
    MoveTo({130, 100});
    EXPECT_EQ(service.Move(), glm::vec2(0)) << "a drag over the area does not steer a fixed joystick";
    ExpectNear(RingCentre(), {200, 75}, "and it stays put");
    Release({130, 100});
    EXPECT_EQ(taps.Taps, 3);
    EXPECT_EQ(fixed.JoystickType(), VirtualJoystickType::Fixed);
}

TEST_F(VirtualJoystickTest, AFixedJoystickSteersByDragsThatStartOnTheKnob) {
    // The fixture lets presses pass through the knob to the area; here the knob itself must catch
    // them.
    knob->GetGameObject().GetComponent<tb::ui::Image>()->SetRaycastTarget(true);
    Fixed();
    Press({205, 80});
    // The press was 5 off the knob's centre on both axes. The stick reads (0.3, 0.4), the (30, 40)
    // moved since the press; measured from the centre it would be (0.35, 0.45).
    MoveTo({235, 120});
    ExpectNear(service.Move(), {0.3f, 0.4f}, "move");
    Release({235, 120});
    EXPECT_FALSE(service.IsUnderControl());
}

// The ring's pivot goes under the finger whatever the touch area's layout: stretched (where the area's
// size is not its size delta) or of a fixed size, with the ring anchored to its middle or its bottom.
TEST_F(VirtualJoystickTest, ThePressPutsTheRingUnderTheFingerForEveryTouchAreaLayout) {
    const struct {
        const char* Label;
        tb::ui::test::Layout Area;
        glm::vec2 RingAnchor;
    } cases[] = {
        {"stretched, ring in the middle", {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {0.5f, 0.5f}},
        {"stretched, ring at the bottom", {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {0.5f, 0}},
        {"fixed size from a corner", {{0, 0}, {0, 0}, {0, 0}, {50, 0}, {300, 200}}, {0.5f, 0}},
    };
    auto& rect = *area->GetComponent<tb::ui::RectTransform>();
    VirtualJoystick& joystick = Floating(false, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        rect.SetAnchorMin(c.Area.AnchorMin);
        rect.SetAnchorMax(c.Area.AnchorMax);
        rect.SetPivot(c.Area.Pivot);
        rect.SetSizeDelta(c.Area.Size);
        rect.SetAnchoredPosition(c.Area.Position);
        ring->SetAnchorMin(c.RingAnchor);
        ring->SetAnchorMax(c.RingAnchor);
        Press({120, 70});
        ExpectNear(RingCentre(), {120, 70}, "under the finger");
        Release({120, 70});
    }
    area->GetTransform().SetLocalEulerAngles({0, 90, 0});  // seen edge-on: no point converts
    // With no point to convert to, the answer is the zero vector.
    EXPECT_EQ(joystick.GetAnchoredPosition({120, 70}), glm::vec2(0));
}

TEST_F(VirtualJoystickTest, OnATurnedCameraCanvasTheJoystickFollowsTheFingerThroughTheCamera) {
    tb::GameObject& eye = GetWorld().GetScene().CreateObject("Eye");
    auto& camera = eye.AddComponent<tb::render::Camera>();
    eye.GetTransform().SetEulerAngles({10, 30, 0});  // turned: world and screen points part ways
    GetCanvas().SetRenderMode(tb::ui::RenderMode::ScreenSpaceCamera);
    GetCanvas().SetWorldCamera(&camera);
    GetCanvas().Refresh();
    Floating(false, false);
    Press({100, 60});
    ExpectNear(tb::ui::RectTransformUtility::ScreenCenter(*ring), {100, 60}, "under the finger", 0.05f);
    MoveTo({130, 100});
    // The same 30 by 40 pixel drag as on the flat canvas has to give the same stick value, so the
    // camera's turn must not leak into it.
    ExpectNear(service.Move(), {0.3f, 0.4f}, "move", 1e-3f);
}

TEST_F(VirtualJoystickTest, TheTutorialCrutchTapsWithoutPressingTheJoystickAndLetsItGo) {
    VirtualJoystickFloating& joystick = Floating(true, false);
    // Set by hand, since creating the joystick clears the flag; the crutch's tap has to clear it
    // again.
    joystick.SetShowFirstTime(true);
    // Centred at (200, 75) on screen and 120 wide, so it covers the resting ring and takes the
    // press at (180, 60) ahead of the touch area.
    tb::GameObject& crutch =
        MakeTarget("Crutch", CanvasTransform(), {.Position = {0, -75}, .Size = {120, 120}});
    crutch
        .AddComponent<JoystickTutorialCrutch>(JoystickTutorialCrutch::Settings{.VirtualJoystick = &joystick})
        .Construct(bus);
    Press({180, 60});
    EXPECT_EQ(taps.Taps, 1);
    EXPECT_FALSE(joystick.ShowFirstTime());
    // A press that reached this joystick would have raised the opacity to 1, as in the flag test
    // above.
    EXPECT_EQ(Opacity(), 0) << "the joystick itself was not pressed";
    Release({180, 60});
    EXPECT_EQ(Opacity(), 0);
    EXPECT_EQ(service.Move(), glm::vec2(0));
}

}  // namespace
}  // namespace joystick_test

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/input/OnScreenStick.h"
#include "tests/engine/ui/UiFixture.h"

namespace tb::input {
namespace {

using ui::test::ExpectNear;

// A knob of 40 x 40 resting at (20, -10) from the centre of the 400 x 300 screen, in a pad that fills
// the screen; the stick on it feeds the virtual joystick with a range of 100.
class OnScreenStickTest : public ui::test::UiFixture {
protected:
    OnScreenStickTest() {
        ui::RectTransform& pad = MakeRect("Pad", CanvasTransform(), {.Size = glm::vec2(kScreen)});
        knob = &MakeTarget("Knob", pad.GetTransform(), {.Position = {20, -10}, .Size = {40, 40}})
                    .GetComponent<ui::RectTransform>()
                    ->GetTransform();
        AddStick();
    }

    void AddStick() {
        stick = &knob->GetGameObject().AddComponent<OnScreenStick>();
        stick->MovementRange = 100;
        stick->ControlPath = "<Joystick>/stick";
        Frames(1);
    }

    glm::vec2 Value() { return input.FindControl("<Joystick>/stick")->ReadValue(); }
    glm::vec2 KnobAt() { return knob->GetGameObject().GetComponent<ui::RectTransform>()->AnchoredPosition(); }

    static constexpr glm::vec2 kKnobCentre{220, 140};
    InputSystem& input = GetWorld().AddSubsystem<InputSystem>(GetWorld().GetKeyboard());
    Transform* knob = nullptr;
    OnScreenStick* stick = nullptr;
};

TEST_F(OnScreenStickTest, DragsDeflectByTheOffsetWithinTheRangeAndTheReleaseCentres) {
    const struct {
        glm::vec2 Offset;
        glm::vec2 Value;
    } cases[] = {
        {{30, 40}, {0.3f, 0.4f}},
        {{150, 0}, {1, 0}},  // shortened to the range
        {{-90, -120}, {-0.6f, -0.8f}},
        {{0, 5}, {0, 0.05f}},  // back near the press, the drag goes on
    };
    Press(kKnobCentre + glm::vec2(0, 3));  // anywhere on the knob: offsets count from the press
    for (const auto& c : cases) {
        MoveTo(kKnobCentre + glm::vec2(0, 3) + c.Offset);
        ExpectNear(Value(), c.Value, "value");
        ExpectNear(KnobAt(), glm::vec2(20, -10) + c.Value * 100.0f, "knob");
    }
    Release({0, 0});
    EXPECT_EQ(Value(), glm::vec2(0));
    EXPECT_EQ(KnobAt(), glm::vec2(20, -10));
}

TEST_F(OnScreenStickTest, AStickDisabledOrDestroyedWhileDeflectedLetsGo) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "disabled");
        Press(kKnobCentre);
        MoveTo(kKnobCentre + glm::vec2(0, 50));
        ASSERT_EQ(Value(), glm::vec2(0, 0.5f));
        if (destroy) {
            GetWorld().GetScene().Destroy(*stick);
            Frames(1);
        } else {
            knob->GetGameObject().SetActive(false);
        }
        EXPECT_EQ(Value(), glm::vec2(0));
        EXPECT_EQ(KnobAt(), glm::vec2(20, -10));
        Release(kKnobCentre);
        knob->GetGameObject().SetActive(true);
    }
    AddStick();
    Press(kKnobCentre);
    MoveTo(kKnobCentre + glm::vec2(0, 50));
    EXPECT_EQ(Value(), glm::vec2(0, 0.5f)) << "and the world is torn down with the stick held";
}

}  // namespace
}  // namespace tb::input

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CodeBase/Gameplay/Tools/JoystickArea.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/LogCapture.h"

namespace Pomrel::Gameplay {
namespace {

using ::testing::ElementsAre;

// A touch area over the lower half of the 400 x 300 screen, with the joystick background (and its
// knob) inside it, hidden until touched.
class JoystickAreaTest : public tb::ui::test::UiFixture {
protected:
    JoystickAreaTest() {
        tb::GameObject& area =
            MakeTarget("Area", CanvasTransform(), {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        area.GetComponent<tb::ui::Image>()->SetColor(glm::vec4(0));
        background = &MakeRect("Background", area.GetTransform());
        background->GetGameObject().AddComponent<tb::ui::Image>();
        tb::ui::RectTransform& handle = MakeRect("Handle", background->GetTransform(), {.Size = {40, 40}});
        background->GetGameObject().SetActive(false);
        area.AddComponent<JoystickArea>(JoystickArea::Settings{background, &handle});
    }

    bool BackgroundShown() const { return background->GetGameObject().ActiveSelf(); }

    tb::test::LogCapture log;
    tb::ui::RectTransform* background = nullptr;
};

TEST_F(JoystickAreaTest, TouchingShowsTheBackground) {
    Press({120, 60});
    EXPECT_TRUE(BackgroundShown());
    EXPECT_THAT(log.Texts(), ElementsAre("OnPointerDown"));
}

TEST_F(JoystickAreaTest, ReleasingOverTheAreaHidesIt) {
    Press({120, 60});
    MoveTo({200, 75});  // onto the background, which is part of the area
    Release({200, 75});
    EXPECT_FALSE(BackgroundShown());
    EXPECT_THAT(log.Texts(), ElementsAre("OnPointerDown", "OnPointerUp"));
}

TEST_F(JoystickAreaTest, ReleasingOutsideLeavesItShown) {
    Press({120, 60});
    Release({120, 250});
    EXPECT_TRUE(BackgroundShown());
    EXPECT_THAT(log.Texts(), ElementsAre("OnPointerDown"));
}

}  // namespace
}  // namespace Pomrel::Gameplay

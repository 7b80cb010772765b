/*
 * Checks how the HUD manager looks up its elements and how hiding the whole HUD differs from
 * switching one button. The fixture fills the manager's dictionary by hand with a single paint
 * button, whose object is a child of the HUD.
 */
#include <gtest/gtest.h>

#include "CodeBase/UI/HUD/HudManager.h"
#include "CodeBase/UI/HUD/PaintButton.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace Pomrel::UI::HUD {
namespace {

struct HudManagerTest : testing::Test {
    HudManagerTest() {
        paintButton.Button = &button;
        hud._hudElements.Dictionary = {{HudElement::PaintButton, &paintButton}};
    }

    tb::World world;
    tb::Scene& scene = world.GetScene();
    HudManager& hud = scene.CreateObject("Hud").AddComponent<HudManager>();
    // The parent matters: hiding the HUD reaches the button through the hierarchy.
    tb::GameObject& buttonObject = scene.CreateObject("PaintButton", &hud.GetTransform());
    tb::ui::RectTransform& rect = buttonObject.AddComponent<tb::ui::RectTransform>();
    tb::ui::Button& button = buttonObject.AddComponent<tb::ui::Button>();
    PaintButton& paintButton = buttonObject.AddComponent<PaintButton>();
};

TEST_F(HudManagerTest, ElementsAreFoundByKindAndTypeOrNull) {
    EXPECT_EQ(hud.GetElement<PaintButton>(HudElement::PaintButton), &paintButton);
    EXPECT_EQ(hud.GetElement<PaintButton>(HudElement::PaintFeedbackText), nullptr);
    // The kind is in the dictionary here, but its element is not of the requested type, so the
    // result is null just as for a missing kind.
    EXPECT_EQ(hud.GetElement<HudManager>(HudElement::PaintButton), nullptr);
}

TEST_F(HudManagerTest, HidingTheHudHidesItsElementsAndThePaintButtonSwitchesItself) {
    hud.HideHud();
    // The state in the hierarchy is checked because it depends on the parent as well as on the
    // button's own flag.
    EXPECT_FALSE(buttonObject.ActiveInHierarchy());
    hud.ShowHud();
    EXPECT_TRUE(buttonObject.ActiveInHierarchy());

    // Switch works on the button itself, so its own active flag and its interactable state must
    // both change, in both directions.
    paintButton.Switch(false);
    EXPECT_FALSE(buttonObject.ActiveSelf());
    EXPECT_FALSE(button.Interactable());
    paintButton.Switch(true);
    EXPECT_TRUE(buttonObject.ActiveSelf());
    EXPECT_TRUE(button.Interactable());
}

}  // namespace
}  // namespace Pomrel::UI::HUD

/*
 * Assembles the goal window once, when the scene is built: a popup shell from the kit, a hint, a
 * framed picture and a button, the last three each given one rectangle for an upright screen and
 * one for a screen on its side. The view component on the shell's root receives the picture and
 * the title, and a click on the button reaches both that view and an interactor bound to this
 * popup's type.
 */
#include "Scene/GoalPopupBuilder.h"

#include "CodeBase/Catalogs/SoundCatalog.h"
#include "CodeBase/Game/GeneralAudioSource.h"
#include "CodeBase/Game/SceneEntryPoint.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/Gameplay/Tools/StateDrivenCamera.h"
#include "CodeBase/UI/HUD/HudManager.h"
#include "CodeBase/UI/Popups/PopupManager.h"

#include "CodeBase/UI/Popups/PopupGoalView.h"
#include "CodeBase/UI/Popups/PopupManagerInteractor.h"
#include "Scene/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"

namespace Pomrel::Scene {

// Upright, the hint, the picture and GO one under another; on its side, the picture on the left and the
// hint over GO on the right.
UI::Popups::PopupGoalView& GoalPopupBuilder::Build(tb::GameObject& popups, const UiKit& kit) {
    PopupShell shell = kit.Popup(popups, "GoalPopup", {900, 1320}, "", false, glm::vec2{1560, 960});
    shell.Title.GetGameObject().SetName("LevelText");
    tb::ui::Text& hint =
        kit.Label(shell.Body, "Hint", UiRect::At({0.5f, 1}, {0, 0}, {772, 90}), "Paint this picture!", UiKit::Body);
    UiKit::Place(hint.GetGameObject(), UiRect::At({0.5f, 1}, {0, 0}, {772, 90}),
                 UiRect::At({1, 1}, {-40, -80}, {620, 180}));
    tb::ui::Image& frame =
        kit.Image(shell.Body, "Frame", UiRect::At({0.5f, 0.5f}, {0, 52}, {640, 700}), "panel-flat", UiPalette::Mist);
    UiKit::Place(frame.GetGameObject(), UiRect::At({0.5f, 0.5f}, {0, 52}, {640, 700}),
                 UiRect::At({0, 0.5f}, {0, 0}, {640, 676}));
    // The inset of 36 on each side leaves 568 x 628 of the 640 x 700 upright frame, and 568 x 604
    // of the 640 x 676 one; being a child, the picture follows the frame without a second
    // rectangle.
    tb::ui::Image& goal = kit.Icon(frame.GetGameObject(), "GoalImage", UiRect::Fill(glm::vec4(36)), "ball");
    UiRect goRect = UiRect::At({0.5f, 0}, {0, 0}, {620, 200});
    tb::ui::Button& go = kit.PillButton(shell.Body, "GoButton", goRect, UiPalette::GreenButton, "GO!");
    UiKit::Place(go.GetGameObject(), goRect, UiRect::At({1, 0}, {-40, 40}, {620, 200}));

    auto& view = shell.Root.AddComponent<UI::Popups::PopupGoalView>(UI::Popups::PopupGoalView::Settings{&goal, &shell.Title});
    // The same component opens popups from the HUD's corner buttons through ShowPopup; here its
    // type selects the goal popup to hide.
    auto& closer = go.GetGameObject().AddComponent<UI::Popups::PopupManagerInteractor>(UI::Popups::PopupType::Goal);
    go.OnClick.AddPersistentListener(view, &UI::Popups::PopupGoalView::ShowLevelPreview);
    go.OnClick.AddPersistentListener(closer, &UI::Popups::PopupManagerInteractor::HidePopup);
    // Deactivating the root hides the backdrop, panel and button together.
    shell.Root.SetActive(false);
    return view;
}

}  // namespace Pomrel::Scene

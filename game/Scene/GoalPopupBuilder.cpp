#include "Scene/GoalPopupBuilder.h"

// The popup's construct steps are recorded here, so their parameter types must be complete.
#include "CodeBase/Catalogs/SoundCatalog.h"
#include "CodeBase/Game/GeneralAudioSource.h"
#include "CodeBase/Game/SceneEntryPoint.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/Gameplay/Tools/StateDrivenCamera.h"
#include "CodeBase/UI/HUD/HudManager.h"
#include "CodeBase/UI/Popups/PopupGoalView.h"
#include "CodeBase/UI/Popups/PopupManager.h"
#include "CodeBase/UI/Popups/PopupManagerInteractor.h"
#include "Scene/PopupLayout.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Pomrel::Scene {

UI::Popups::PopupGoalView& GoalPopupBuilder::Build(tb::GameObject& popups, const PopupLayout& layout) {
    tb::GameObject& root = popups.CreateChild("GoalPopup");
    PopupLayout::Stretch(root);
    layout.Backdrop(root);
    tb::GameObject& panel = layout.Panel(root, {0, 30}, {920, 1300}).GetGameObject();
    tb::ui::Image& ribbon = layout.Image(panel, "Ribbon", "button", {0, 610}, {760, 190}, PopupLayout::Ribbon);
    ribbon.SetType(tb::ui::ImageType::Sliced);
    tb::ui::Text& level =
        PopupLayout::Label(ribbon.GetGameObject(), "LevelText", {0, 8}, {700, 170}, 88, PopupLayout::White, "");
    PopupLayout::Label(panel, "Hint", {0, 440}, {800, 90}, 50, PopupLayout::Ink, "Paint this picture!");
    layout.Image(panel, "Frame", "panel-flat", {0, 10}, {600, 780}, {0.95f, 0.93f, 0.99f, 1})
        .SetType(tb::ui::ImageType::Sliced);
    tb::ui::Image& goal = layout.Image(panel, "GoalImage", "ball", {0, 10}, {520, 700}, PopupLayout::White);
    goal.SetPreserveAspect(true);
    tb::ui::Button& go = layout.PillButton(panel, "GoButton", {0, -500}, {600, 200}, PopupLayout::Go, "GO!");

    auto& view = root.AddComponent<UI::Popups::PopupGoalView>(UI::Popups::PopupGoalView::Settings{&goal, &level});
    auto& closer = go.GetGameObject().AddComponent<UI::Popups::PopupManagerInteractor>(UI::Popups::PopupType::Goal);
    go.OnClick.AddPersistentListener(view, &UI::Popups::PopupGoalView::ShowLevelPreview);
    go.OnClick.AddPersistentListener(closer, &UI::Popups::PopupManagerInteractor::HidePopup);
    root.SetActive(false);
    return view;
}

}  // namespace Pomrel::Scene

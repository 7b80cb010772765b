#pragma once

namespace tb {
class GameObject;
}
namespace Pomrel::UI::Popups {
class PopupGoalView;
}

namespace Pomrel::Scene {

class UiKit;

// The level's goal window: the level line on the ribbon, the picture to paint, large, and a big go
// button ("GoButton") that starts the preview and hides the popup with the HUD back.
class GoalPopupBuilder {
public:
    // Builds under `popups`, a pending canvas; the popup starts hidden.
    static UI::Popups::PopupGoalView& Build(tb::GameObject& popups, const UiKit& kit);
};

}  // namespace Pomrel::Scene

#pragma once

namespace tb {
class GameObject;
}
namespace Pomrel::UI::Popups {
class WinPopupView;
}

namespace Pomrel::Scene {

class UiKit;

// The win window: the ribbon's praise, the ball filling with colour as the percentage counts up, two
// confetti blasts from the bottom corners and a big continue button ("ContinueButton").
class WinPopupBuilder {
public:
    // Builds under `popups`, a pending canvas; the popup starts hidden.
    static UI::Popups::WinPopupView& Build(tb::GameObject& popups, const UiKit& kit);
};

}  // namespace Pomrel::Scene

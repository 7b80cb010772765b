#pragma once

namespace tb {
class GameObject;
}
namespace tb::ui {
class Image;
}
namespace Pomrel::UI::Popups {
class WinPopupView;
}

namespace Pomrel::Scene {

class UiKit;

// The win window: the ribbon's praise, the picture the player painted, the ball filling with colour
// as the percentage counts up beside it, two confetti blasts from the bottom corners and a big
// continue button ("ContinueButton").
class WinPopupBuilder {
public:
    struct Built {
        UI::Popups::WinPopupView& View;
        // Where the painted picture shows ("Painting").
        tb::ui::Image& Picture;
    };

    // Builds under `popups`, a pending canvas; the popup starts hidden.
    static Built Build(tb::GameObject& popups, const UiKit& kit);
};

}  // namespace Pomrel::Scene

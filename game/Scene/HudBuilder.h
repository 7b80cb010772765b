#pragma once

namespace tb {
class GameObject;
}
namespace tb::ui {
class Image;
}
namespace Pomrel::UI::HUD {
class HudManager;
class LevelProgressHudView;
}  // namespace Pomrel::UI::HUD

namespace Pomrel::Scene {

class UiKit;

// The HUD of a portrait phone on its own canvas: the gallery and settings buttons in the top corners,
// between them the level card (this level, the next one, the picture's fill), under it the segment's
// fill, the praise over the board and the paint button at the bottom, hidden until it is switched on.
// The HUD root carries the HudManager; its elements are injected with the HUD.
class HudBuilder {
public:
    struct Built {
        UI::HUD::HudManager& Manager;
        // The segment bar's fill, to take each segment's colour.
        tb::ui::Image& SegmentFill;
    };

    // Builds on `hud`, a pending root object.
    static Built Build(tb::GameObject& hud, const UiKit& kit);

private:
    static void AddCornerButtons(tb::GameObject& safe, const UiKit& kit);
    static UI::HUD::LevelProgressHudView& AddLevelCard(tb::GameObject& safe, const UiKit& kit);
    static tb::ui::Image& AddSegmentBar(tb::GameObject& safe, const UiKit& kit);
};

}  // namespace Pomrel::Scene

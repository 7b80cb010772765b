#pragma once

namespace tb {
class GameObject;
}
namespace Pomrel::UI::HUD {
class HudManager;
}
namespace Pomrel::UI::Popups {
class PopupGallery;
}

namespace Pomrel::Scene {

class UiKit;

// The gallery popup: a scrolling grid of the finished pictures, three to a row, each a button that
// opens the picture large over a slowly turning flare; a press on the large view closes it. The close
// button closes the gallery with a click and brings `hud` back. Built hidden, to be injected with the
// popups.
class GalleryBuilder {
public:
    static UI::Popups::PopupGallery& Build(tb::GameObject& popups, const UiKit& kit,
                                           UI::HUD::HudManager& hud);
};

}  // namespace Pomrel::Scene

#pragma once

namespace tb {
class GameObject;
}
namespace Pomrel::UI::Popups {
class SettingsPopupView;
}

namespace Pomrel::Scene {

class UiKit;

// The settings popup: a row per switch (sound, music, vibration), each row a button that flips its
// switch, with an icon that follows the state and a sliding switch; the state drives the mixer's "SFX"
// and "Music" channels and the haptic player. The close button saves the progress and closes the popup
// with the HUD brought back. Built hidden, to be injected with the popups.
class SettingsBuilder {
public:
    static UI::Popups::SettingsPopupView& Build(tb::GameObject& popups, const UiKit& kit);
};

}  // namespace Pomrel::Scene

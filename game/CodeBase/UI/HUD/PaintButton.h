#pragma once

#include "CodeBase/Gameplay/Tools/ISwitchable.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace tb::ui {
class Button;
}

namespace Pomrel::UI::HUD {

// The HUD button that skips to the next segment once the current one is painted enough. Switched on,
// it is shown and interactable; off, it is hidden and ignores the pointer.
class PaintButton : public tb::Component, public Gameplay::ISwitchable {
public:
    // Authored.
    tb::WeakRef<tb::ui::Button> Button;

    void Switch(bool state) override;
};

}  // namespace Pomrel::UI::HUD

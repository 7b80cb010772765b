#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace tb::ui {
class Image;
}

namespace Pomrel::UI {

// Shows a switch's state as an icon, bound to the switch's announcement.
class ToggleAction : public tb::Component {
public:
    // Authored.
    ToggleAction(tb::ui::Image& toggleIcon, tb::ui::Sprite enabledIco, tb::ui::Sprite disabledIco)
        : _toggleIcon(toggleIcon), _enabledIco(std::move(enabledIco)), _disabledIco(std::move(disabledIco)) {}

    void ToggleOnStateChanged(bool isEnabled);

private:
    tb::ui::Image& _toggleIcon;
    tb::ui::Sprite _enabledIco;
    tb::ui::Sprite _disabledIco;
};

}  // namespace Pomrel::UI

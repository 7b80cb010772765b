#pragma once

#include "CodeBase/UI/Popups/Popup.h"

namespace Pomrel::UI::Popups {

// The settings window: its switches and close control are wired in the scene.
class SettingsPopupView : public Popup {
public:
    void Show() override { Popup::Show(); }
};

}  // namespace Pomrel::UI::Popups

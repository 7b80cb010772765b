#pragma once

#include <any>

#include "CodeBase/UI/Popups/Popup.h"
#include "CodeBase/UI/Popups/PopupType.h"
#include "Ferrule/UniDict.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace Pomrel::UI::HUD {
class HudManager;
}

namespace Pomrel::UI::Popups {

// The one way game code opens and closes windows: one popup per type. Showing any popup hides the HUD;
// hiding one brings it back only when asked. A type without a popup is a configuration fault: it is
// reported as an error naming the type, and the HUD is left as it was.
class PopupManager : public tb::Component {
public:
    // Authored: the popup of each type (the first entry of a type wins).
    Ferrule::UniDict<PopupType, tb::WeakRef<Popup>> _popupsDic;

    void Construct(HUD::HudManager& hudManager);

    void ShowPopup(PopupType type);
    void ShowPopup(PopupType type, const std::any& payload);
    void HidePopup(PopupType type, bool showHud);

    // The popup of that type as a T, or null when it is not a T (or there is none).
    template <class T>
    T* GetPopup(PopupType type) const {
        return dynamic_cast<T*>(_popupsDic.GetValue(type).Get());
    }

private:
    Popup& Find(PopupType type) const;

    tb::WeakRef<HUD::HudManager> _hudManager;
};

}  // namespace Pomrel::UI::Popups

#pragma once

#include "CodeBase/UI/HUD/HudElement.h"
#include "Ferrule/UniDict.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace Pomrel::UI::HUD {

// The HUD's root: popups hide and show the whole HUD through it, and game code finds its elements by
// kind. Its own object is the HUD root.
class HudManager : public tb::Component {
public:
    // Authored: the element of each kind (the first entry of a kind wins).
    Ferrule::UniDict<HudElement, tb::WeakRef<tb::Component>> _hudElements;

    void HideHud();
    void ShowHud();

    // The element of that kind as a T, or null when it is not a T (or there is none).
    template <class T>
    T* GetElement(HudElement element) const {
        return dynamic_cast<T*>(_hudElements.GetValue(element).Get());
    }
};

}  // namespace Pomrel::UI::HUD

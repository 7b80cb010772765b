#pragma once

#include <any>

#include "engine/core/Component.h"

namespace Pomrel::UI::Popups {

// The base of every window. Popups that take a payload override Show(payload) and show themselves
// there; the base one ignores it, so a payload handed to a popup that takes none shows nothing.
class Popup : public tb::Component {
public:
    virtual void Show();
    virtual void Show(const std::any& payload);
    virtual void Hide();
};

}  // namespace Pomrel::UI::Popups

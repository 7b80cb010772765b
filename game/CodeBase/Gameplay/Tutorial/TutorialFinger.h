#pragma once

#include "engine/core/Component.h"

namespace tb {
class GameObject;
}
namespace tb::ui {
class RectTransform;
}

namespace Pomrel::Gameplay::Tutorial {

// The tutorial's pointing finger: a picture whose rectangle's pivot is its fingertip, so placing the
// rectangle places the tip, and a flare that can be switched on at the tip.
class TutorialFinger : public tb::Component {
public:
    // Authored.
    struct Settings {
        tb::GameObject* Flare = nullptr;
    };

    explicit TutorialFinger(const Settings& settings) : _flare(settings.Flare) {}

    tb::ui::RectTransform& GetRectTransform() const;
    void SwitchFlare(bool state);

private:
    tb::GameObject* _flare;
};

}  // namespace Pomrel::Gameplay::Tutorial

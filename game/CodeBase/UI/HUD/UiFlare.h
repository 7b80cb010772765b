#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace tb::ui {
class RectTransform;
}

namespace Pomrel::UI::HUD {

// Spins a rectangle (a ray burst behind a prize) a full turn clockwise every `dur` seconds while enabled.
class UiFlare : public tb::Component {
public:
    // Authored.
    UiFlare(tb::ui::RectTransform& rectTransform, float dur) : _rectTransform(rectTransform), _dur(dur) {}

    void OnEnable() override;
    void OnDisable() override { _tween.Kill(); }

private:
    tb::ui::RectTransform& _rectTransform;
    float _dur;
    tb::tween::Tween _tween;
};

}  // namespace Pomrel::UI::HUD

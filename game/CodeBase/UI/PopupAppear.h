#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace tb::ui {
class Graphic;
class RectTransform;
}  // namespace tb::ui

namespace Pomrel::UI {

// A window's entrance, each time it is shown: its panel grows from a little smaller with a slight
// overshoot while the backdrop behind it fades in to its authored alpha.
class PopupAppear : public tb::Component {
public:
    static constexpr float Duration = 0.22f;
    static constexpr float StartScale = 0.85f;

    PopupAppear(tb::ui::RectTransform& panel, tb::ui::Graphic& backdrop);

    void OnEnable() override;

private:
    tb::WeakRef<tb::ui::RectTransform> _panel;
    tb::WeakRef<tb::ui::Graphic> _backdrop;
    float _backdropAlpha;
};

}  // namespace Pomrel::UI

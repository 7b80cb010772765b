#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutController.h"

namespace tb::ui {

// Shrinks its rectangle uniformly, never growing it, until it fits inside its parent's rectangle less
// Margin canvas units on every side: a window that keeps within the safe area of any screen. It owns
// the object's scale; animate a child, not this object.
class ScaleToFit : public Component, public ILayoutController {
public:
    float Margin = 0;

    // The scale the last layout pass chose.
    float Factor() const { return _factor; }

    void ApplyLayout() override;
    void Awake() override;

private:
    float _factor = 1;
};

}  // namespace tb::ui

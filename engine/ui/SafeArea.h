#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutController.h"

namespace tb::ui {

// Stretches its rectangle over the part of its canvas that the screen's insets leave clear
// (Canvas::SafeAreaInsets, from the world's Screen), so that bars and corner buttons anchored in it stay off a notch and
// rounded corners. Meant directly under the canvas; backdrops that must cover the whole screen go
// beside it.
class SafeArea : public Component, public ILayoutController {
public:
    void ApplyLayout() override;
    void Awake() override;
};

}  // namespace tb::ui

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

namespace tb::render {
class Camera;
}

// Paints where the pointer points: while its button is held (or only on the frame it is pressed,
// with mouseSingleClick), a ray from `cam` through the pointer finds a surface within 100 units; the
// component's object moves to the hit and a Paintable there gets a stroke.
class MousePainter : public tb::Component {
public:
    static constexpr float kReach = 100;

    tb::WeakRef<tb::render::Camera> cam;
    bool mouseSingleClick = false;
    glm::vec4 paintColor{0};
    float radius = 1;
    float strength = 1;
    float hardness = 1;

    void Update() override;

private:
    bool Triggered() const;
    glm::vec2 ScreenSize() const;
};

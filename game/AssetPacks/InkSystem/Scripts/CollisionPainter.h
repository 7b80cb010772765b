#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Paints a surface wherever its object keeps touching it: one stroke at the first contact point of
// each physics step the contact lasts.
class CollisionPainter : public tb::Component {
public:
    glm::vec4 paintColor{0};
    float radius = 1;
    float strength = 1;
    float hardness = 1;

    void OnCollisionStay(const tb::Collision& collision) override;
};

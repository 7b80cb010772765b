#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tb {
class GameObject;
}
namespace tb::render {
class Camera;
}

namespace tb::ui {

class RectTransform;

// Clips what its object's subtree draws to the object's rectangle, and lets the pointer reach that
// subtree only inside it (a scroll view's viewport). Drawing clips to the rectangle's bounds on screen,
// so a mask is meant to stay upright; nested masks clip to what they share.
class RectMask : public Component {
public:
    // The frame pixels (min x, min y, max x, max y) that let everything through.
    static constexpr glm::vec4 kNoClip{-1e9f, -1e9f, 1e9f, 1e9f};

    // The enabled mask on `object` itself, if any.
    static const RectMask* Find(const GameObject& object);
    static glm::vec4 Intersect(glm::vec4 a, glm::vec4 b);

    // The screen bounds of the rectangle drawn through `projection` into a frame of `frameSize`.
    glm::vec4 ClipRect(const glm::mat4& projection, glm::vec2 frameSize) const;
    bool Passes(glm::vec2 screenPoint, const render::Camera* camera) const;

    void Awake() override;

private:
    RectTransform& Rectangle() const;
};

}  // namespace tb::ui

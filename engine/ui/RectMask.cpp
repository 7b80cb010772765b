/*
 * Computes a mask's clip bounds in frame pixels for drawing and tests points against its rectangle
 * for the pointer. Both read the rectangle of the same object, which Awake makes sure exists.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace tb::ui {

const RectMask* RectMask::Find(const GameObject& object) {
    const RectMask* mask = object.GetComponent<RectMask>();
    return mask && mask->Enabled() ? mask : nullptr;
}

glm::vec4 RectMask::Intersect(glm::vec4 a, glm::vec4 b) {
    // Rectangles that share nothing come out inverted: x ranges 0..10 and 20..30 give a minimum of
    // 20 and a maximum of 10.
    return {glm::max(a.x, b.x), glm::max(a.y, b.y), glm::min(a.z, b.z), glm::min(a.w, b.w)};
}

glm::vec4 RectMask::ClipRect(const glm::mat4& projection, glm::vec2 frameSize) const {
    // The bounds start inside out, so the first corner replaces both.
    glm::vec2 lo(kNoClip.z), hi(kNoClip.x);
    for (const glm::vec3& corner : Rectangle().WorldCorners()) {
        glm::vec4 clip = projection * glm::vec4(corner, 1);
        // Clip space to pixels: in a frame 800 wide, x / w = 0 lands at 400.
        glm::vec2 pixel = (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * frameSize;
        lo = glm::min(lo, pixel);
        hi = glm::max(hi, pixel);
    }
    return {lo, hi};
}

bool RectMask::Passes(glm::vec2 screenPoint, const render::Camera* camera) const {
    return RectTransformUtility::RectangleContainsScreenPoint(Rectangle(), screenPoint, camera);
}

void RectMask::Awake() { RectTransform::Ensure(*this); }

RectTransform& RectMask::Rectangle() const { return RectTransform::Of(*this); }

}  // namespace tb::ui

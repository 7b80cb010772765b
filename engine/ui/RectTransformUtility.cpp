/*
 * Converts between screen points and the plane of a UI rectangle, with a camera or, when the
 * camera is null, for an overlay canvas whose world units are screen pixels. The inward path is a
 * chain: a screen point becomes a ray, the ray meets the rectangle's plane, the world point
 * becomes a local one, and the containment test compares that with the rectangle. Each step
 * returns false when it has no answer, and the output is written only on success.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Ray.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tb::ui {
namespace {

// The size of the screen a camera's conversions refer to: the rectangle's canvas's target.
bool ScreenSize(const RectTransform& rect, glm::vec2& size) {
    const Canvas* canvas = rect.GetCanvas();
    // Without a canvas the size is zero and the result false, so callers never hand a camera an
    // empty screen.
    size = canvas ? glm::vec2(canvas->PixelSize()) : glm::vec2(0);
    return size.x > 0 && size.y > 0;
}

// Through an overlay canvas a screen point looks straight along +Z; through a camera it is the ray
// from the eye through that pixel.
bool ScreenRay(const RectTransform& rect, glm::vec2 screenPoint, const render::Camera* camera, Ray& ray) {
    if (!camera) {
        ray = {glm::vec3(screenPoint, 0), kForward};
        return true;
    }
    glm::vec2 size;
    if (!ScreenSize(rect, size)) return false;
    ray = camera->ScreenPointToRay(screenPoint, size);
    return true;
}

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              glm::vec2 screenPoint,
                                                              const render::Camera* camera,
                                                              glm::vec3& worldPoint) {
    Ray ray;
    if (!ScreenRay(rect, screenPoint, camera, ray)) return false;
    const Transform& t = rect.GetTransform();
    glm::vec3 normal = t.Forward();
    float facing = glm::dot(ray.Direction, normal);
    // A ray almost parallel to the plane has no usable intersection, and the division below would
    // give a huge or undefined distance.
    if (std::abs(facing) < 1e-6f) return false;
    // The sign of the normal cancels out, so a rectangle facing either way works. From z = 0 along
    // +Z to a plane at z = 10 the distance is 10 / 1, or -10 / -1 with the normal reversed.
    float distance = glm::dot(t.Position() - ray.Origin, normal) / facing;
    // An overlay has no eye, so a point on either side of the canvas plane counts.
    if (camera && distance < 0) return false;
    worldPoint = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              glm::vec2 screenPoint,
                                                              const render::Camera* camera,
                                                              glm::vec2& localPoint) {
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    glm::vec2 local(rect.GetTransform().InverseTransformPoint(world));
    // A transform that cannot be inverted, such as one scaled to zero, can yield infinities or
    // NaN; these are reported as a miss.
    if (!Finite(local)) return false;
    localPoint = local;
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                                        const render::Camera* camera) {
    glm::vec2 local;
    // Testing in local space takes rotation and scale into account, and GetRect is in that same
    // pivot-relative space.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect.GetRect().Contains(local);
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const RectTransform& rect, const render::Camera* camera,
                                                   glm::vec3 worldPoint) {
    glm::vec2 size;
    // For an overlay, x and y already are pixels. A camera without a usable screen size ends here
    // too and returns the world x and y unconverted.
    if (!camera || !ScreenSize(rect, size)) return glm::vec2(worldPoint);
    return glm::vec2(camera->WorldToScreenPoint(worldPoint, size));
}

glm::vec2 RectTransformUtility::ScreenCenter(const RectTransform& rect) {
    const Canvas* canvas = rect.GetCanvas();
    // The centre is not the pivot: with pivot (0, 0) and size 100 x 40 it is the local point (50,
    // 20).
    glm::vec3 centre = rect.GetTransform().TransformPoint(glm::vec3(rect.GetRect().Center(), 0));
    // Without a canvas the camera is null, so the point is treated as on an overlay.
    return WorldToScreenPoint(rect, canvas ? canvas->EventCamera() : nullptr, centre);
}

}  // namespace tb::ui

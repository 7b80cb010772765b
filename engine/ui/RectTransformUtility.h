#pragma once

#include "engine/core/Math.h"

namespace tb::render {
class Camera;
}

namespace tb::ui {

class RectTransform;

// Conversions between screen pixels (origin bottom-left) and UI rectangles. `camera` is the event
// camera of the rectangle's canvas: none on an overlay canvas, where a screen point looks straight
// along the view axis; on a screen-space-camera canvas the ray from the camera through that pixel of
// the canvas's target. Each is exact for rotated and scaled rectangles and parents.
class RectTransformUtility {
public:
    // Where the screen point's ray meets the rectangle's plane, in world space. False when it cannot be
    // found: the plane is seen edge-on or lies behind the camera; the point is left alone then.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                   const render::Camera* camera, glm::vec3& worldPoint);
    // The same point in the rectangle's local space, relative to its pivot. Also false when the
    // rectangle is scaled to nothing.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                   const render::Camera* camera, glm::vec2& localPoint);
    // Whether the screen point falls inside the rectangle (half-open, as Rect::Contains).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                             const render::Camera* camera = nullptr);
    // The screen pixel a world point of `rect`'s canvas lands on.
    static glm::vec2 WorldToScreenPoint(const RectTransform& rect, const render::Camera* camera,
                                        glm::vec3 worldPoint);
    // The screen pixel of the rectangle's centre, seen through its canvas's event camera: where a
    // script clicks an object.
    static glm::vec2 ScreenCenter(const RectTransform& rect);
};

}  // namespace tb::ui

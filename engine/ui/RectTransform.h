#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace tb::ui {

class Canvas;

// The rectangle of a UI object, laid out in its parent's rectangle and placed through the object's
// Transform. The anchors are fractions of the parent rectangle (equal anchors: a point, different
// ones: a box that stretches with the parent); the size is the anchor box's size plus SizeDelta; the
// pivot (fractions of the own rectangle) is the point that sits at AnchoredPosition from the anchors'
// reference point. The Transform's local position is the truth: moving the object by its Transform
// changes its anchored position, and a change of the parent's rectangle moves and resizes children so
// that they keep their anchored positions. Rotation and scale come from the Transform as they are.
// Without a parent rectangle the object lays out against an empty rectangle at its parent's origin.
// Screen conversions are in RectTransformUtility.
class RectTransform : public Component {
public:
    glm::vec2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(glm::vec2 value);
    glm::vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(glm::vec2 value);
    glm::vec2 Pivot() const { return _pivot; }
    void SetPivot(glm::vec2 value);
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 value);
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 value);

    // The own rectangle in the object's local space, relative to the pivot.
    Rect GetRect() const;
    // Where the parent's layout puts the rectangle, in the parent's local space (before this object's
    // own rotation and scale).
    Rect RectInParent() const;
    // Bottom-left, top-left, top-right, bottom-right, in world space: screen pixels on an overlay canvas.
    std::array<glm::vec3, 4> WorldCorners() const;
    // The screen-space bounds of the corners on an overlay canvas.
    Rect ScreenRect() const;

    // The rectangle on the component's object; a logic error naming the object when it has none.
    static RectTransform& Of(const Component& component);
    // The rectangle on the component's object, added when it has none.
    static RectTransform& Ensure(const Component& component);
    // The parent object's rectangle, if it has one.
    RectTransform* ParentRectTransform() const;
    // The nearest canvas at or above this object.
    Canvas* GetCanvas() const;

private:
    Rect ParentRect() const;
    Rect RectIn(const Rect& parent) const;
    glm::vec2 ReferencePoint(const Rect& parent) const;
    glm::vec2 AnchoredPositionIn(const Rect& parent) const;
    void PlaceIn(const Rect& parent, glm::vec2 anchoredPosition);
    // Applies `change` to the layout values while the anchored position stays, then lets the
    // children follow the new rectangle.
    template <class Change>
    void Relayout(Change change);
    void FollowParent(const Rect& before, const Rect& after);
    void ReflowChildren(const Rect& before, const Rect& after);

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _sizeDelta{100.0f};
};

}  // namespace tb::ui

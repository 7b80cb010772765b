/*
 * Keeps a UI rectangle's layout values and its Transform in step. The setters go through Relayout,
 * which measures the anchored position, applies the change, writes the local position and, if the
 * own rectangle changed, passes the old and new rectangles down to the children. Each child
 * repeats this in FollowParent, so a resize travels down the tree at once, without a later layout
 * pass.
 */
#include "engine/ui/RectTransform.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace tb::ui {

void RectTransform::SetAnchorMin(glm::vec2 value) {
    Relayout([&](glm::vec2&) { _anchorMin = value; });
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
    Relayout([&](glm::vec2&) { _anchorMax = value; });
}

void RectTransform::SetPivot(glm::vec2 value) {
    Relayout([&](glm::vec2&) { _pivot = value; });
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    Relayout([&](glm::vec2&) { _sizeDelta = value; });
}

glm::vec2 RectTransform::AnchoredPosition() const { return AnchoredPositionIn(ParentRect()); }

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    Relayout([&](glm::vec2& anchored) { anchored = value; });
}

Rect RectTransform::GetRect() const { return RectIn(ParentRect()); }

Rect RectTransform::RectInParent() const {
    Rect own = GetRect();
    // GetRect is relative to the pivot, and the local position is where the pivot sits in the
    // parent, so adding them gives parent space.
    return {own.Min + glm::vec2(GetTransform().LocalPosition()), own.Size};
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    Rect own = GetRect();
    glm::vec2 lo = own.Min, hi = own.Max();
    const Transform& t = GetTransform();
    return {t.TransformPoint({lo.x, lo.y, 0}), t.TransformPoint({lo.x, hi.y, 0}),
            t.TransformPoint({hi.x, hi.y, 0}), t.TransformPoint({hi.x, lo.y, 0})};
}

Rect RectTransform::ScreenRect() const {
    std::array<glm::vec3, 4> corners = WorldCorners();
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (const glm::vec3& corner : corners) {
        lo = glm::min(lo, glm::vec2(corner));
        hi = glm::max(hi, glm::vec2(corner));
    }
    return {lo, hi - lo};
}

RectTransform& RectTransform::Of(const Component& component) {
    auto* rect = component.GetComponent<RectTransform>();
    if (!rect) throw std::logic_error("'" + component.Name() + "' has no RectTransform");
    return *rect;
}

RectTransform& RectTransform::Ensure(const Component& component) {
    auto* rect = component.GetComponent<RectTransform>();
    return rect ? *rect : component.GetGameObject().AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRectTransform() const {
    Transform* parent = GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(); }

Rect RectTransform::ParentRect() const {
    RectTransform* parent = ParentRectTransform();
    // With an empty rectangle the anchors contribute nothing: the size is SizeDelta alone and the
    // reference point is the origin.
    return parent ? parent->GetRect() : Rect{};
}

Rect RectTransform::RectIn(const Rect& parent) const {
    // Anchors 0 and 1 in a parent 200 wide with a SizeDelta of -20 give a width of 180; a pivot of
    // 0.5 then puts Min at -90.
    glm::vec2 size = parent.Size * (_anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot * size, size};
}

glm::vec2 RectTransform::ReferencePoint(const Rect& parent) const {
    // The pivot picks the point within the anchor box: anchors 0 and 1, pivot 0.25 and a parent
    // from -100 to 100 give -50.
    return parent.Min + parent.Size * glm::mix(_anchorMin, _anchorMax, _pivot);
}

glm::vec2 RectTransform::AnchoredPositionIn(const Rect& parent) const {
    return glm::vec2(GetTransform().LocalPosition()) - ReferencePoint(parent);
}

void RectTransform::PlaceIn(const Rect& parent, glm::vec2 anchoredPosition) {
    Transform& t = GetTransform();
    glm::vec2 local = ReferencePoint(parent) + anchoredPosition;
    // Only x and y belong to the layout; z is carried over. An unchanged position is not written
    // again.
    if (local != glm::vec2(t.LocalPosition())) t.SetLocalPosition({local, t.LocalPosition().z});
}

template <class Change>
void RectTransform::Relayout(Change change) {
    Rect parent = ParentRect();
    // Both values must be read before the change, because they depend on the anchors, pivot and
    // size that it may alter.
    glm::vec2 anchored = AnchoredPositionIn(parent);
    Rect before = RectIn(parent);
    // The position setter replaces `anchored` here; the other setters leave it alone and change a
    // field, so PlaceIn moves the object to keep the old offset from the new reference point.
    change(anchored);
    PlaceIn(parent, anchored);
    Rect after = RectIn(parent);
    // A pure move leaves the pivot-relative rectangle equal, so the children need no work: their
    // local positions move with this Transform.
    if (after != before) ReflowChildren(before, after);
}

void RectTransform::FollowParent(const Rect& before, const Rect& after) {
    // The parent already has its new rectangle here, so the anchored position has to be recovered
    // from the old one passed in. Using the current one would take the parent's change for a move
    // of this child.
    glm::vec2 anchored = AnchoredPositionIn(before);
    Rect ownBefore = RectIn(before);
    PlaceIn(after, anchored);
    Rect ownAfter = RectIn(after);
    // The descent stops where a rectangle keeps its size, as it does with equal anchors.
    if (ownAfter != ownBefore) ReflowChildren(ownBefore, ownAfter);
}

void RectTransform::ReflowChildren(const Rect& before, const Rect& after) {
    for (Transform* child : GetTransform().Children()) {
        // A child without a RectTransform is skipped, and so is everything below it.
        if (auto* rect = child->GetGameObject().GetComponent<RectTransform>())
            rect->FollowParent(before, after);
    }
}

}  // namespace tb::ui

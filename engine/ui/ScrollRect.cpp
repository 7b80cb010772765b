#include "engine/ui/ScrollRect.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace tb::ui {
namespace {

// How far the content [low, high] must move along one axis to close a gap in the viewport
// [viewLow, viewHigh]; a content that fits goes to the start edge, the high one when `startHigh`.
float Shift(float low, float high, float viewLow, float viewHigh, bool startHigh) {
    if (high - low <= viewHigh - viewLow) return startHigh ? viewHigh - high : viewLow - low;
    if (low > viewLow) return viewLow - low;
    if (high < viewHigh) return viewHigh - high;
    return 0;
}

}  // namespace

void ScrollRect::SetContent(RectTransform* content) { _content = content; }

// From the press on, so that the content keeps to the finger from where it touched.
void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
    RectTransform* content = _content.Get();
    _dragging = content && InViewport(eventData.PressPosition, eventData, _pointerStart);
    if (_dragging) _contentStart = content->AnchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
    RectTransform* content = _content.Get();
    glm::vec2 local;
    if (!_dragging || !content || !InViewport(eventData.Position, eventData, local)) return;
    glm::vec2 moved = (local - _pointerStart) * glm::vec2(Horizontal, Vertical);
    content->SetAnchoredPosition(_contentStart + moved);
    Clamp(*content);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { _dragging = false; }

void ScrollRect::ApplyLayout() {
    if (RectTransform* content = _content.Get()) Clamp(*content);
}

void ScrollRect::Awake() { RectTransform::Ensure(*this); }

bool ScrollRect::InViewport(glm::vec2 screenPoint, const PointerEventData& eventData,
                            glm::vec2& local) const {
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform::Of(*this), screenPoint,
                                                                    eventData.PressEventCamera.Get(), local);
}

void ScrollRect::Clamp(RectTransform& content) const {
    Rect view = RectTransform::Of(*this).GetRect();
    Rect placed = content.RectInParent();
    glm::vec2 shift(0);
    if (Horizontal) shift.x = Shift(placed.Min.x, placed.Max().x, view.Min.x, view.Max().x, false);
    if (Vertical) shift.y = Shift(placed.Min.y, placed.Max().y, view.Min.y, view.Max().y, true);
    if (shift != glm::vec2(0)) content.SetAnchoredPosition(content.AnchoredPosition() + shift);
}

}  // namespace tb::ui

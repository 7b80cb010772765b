#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/ILayoutController.h"

namespace tb::ui {

class RectTransform;

// A scroll view: its own rectangle is the viewport over Content, a child rectangle (neither turned nor
// scaled) that the pointer drags along the enabled axes. The content never leaves a gap: one larger
// than the viewport stays between its start edge (top, left) on the viewport's and its end edge on the
// viewport's; a smaller one sits at the start. The clamp holds through drags and whenever the content
// changes size. Give the viewport a RectMask to clip the content, and a raycast target so that drags
// between items are caught; drags that start on buttons in the content scroll too.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public ILayoutController {
public:
    bool Horizontal = false;
    bool Vertical = true;

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content);

    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;
    void ApplyLayout() override;
    void Awake() override;

private:
    // A screen point of the drag in the viewport's local space, seen through the press's camera.
    bool InViewport(glm::vec2 screenPoint, const PointerEventData& eventData, glm::vec2& local) const;
    void Clamp(RectTransform& content) const;

    WeakRef<RectTransform> _content;
    glm::vec2 _pointerStart{0};
    glm::vec2 _contentStart{0};
    bool _dragging = false;
};

}  // namespace tb::ui

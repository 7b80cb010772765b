#pragma once

#include "engine/ui/PointerEventData.h"

namespace tb::ui {

// The release that ends a drag this object took.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

}  // namespace tb::ui

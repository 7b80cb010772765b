#pragma once

#include "engine/ui/PointerEventData.h"

namespace tb::ui {

// The start of a drag this object takes: the pointer has moved past the drag threshold since the press.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

}  // namespace tb::ui

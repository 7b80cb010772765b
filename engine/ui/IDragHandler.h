#pragma once

#include "engine/ui/PointerEventData.h"

namespace tb::ui {

// Each move of the pointer during a drag this object takes: the nearest object upwards from the
// pressed target with a drag handler.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

}  // namespace tb::ui

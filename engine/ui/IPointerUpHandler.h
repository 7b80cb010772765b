#pragma once

#include "engine/ui/PointerEventData.h"

namespace tb::ui {

// The release of a press that this object took, wherever the pointer is by then.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

}  // namespace tb::ui

#pragma once

#include "engine/ui/PointerEventData.h"

namespace tb::ui {

// A press that this object took, released over this same object (or a target below it that has
// no click handler of its own).
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace tb::ui

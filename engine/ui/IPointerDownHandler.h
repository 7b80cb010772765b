#pragma once

#include "engine/ui/PointerEventData.h"

namespace tb::ui {

// A press on the object or on a target below it that has no press handler of its own: the
// nearest object upwards from the hit with such a handler takes the press.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

}  // namespace tb::ui

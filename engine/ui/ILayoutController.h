#pragma once

namespace tb::ui {

// A component that places or sizes rectangles. Its canvas runs every active one before it handles
// the pointer and before it draws, children before parents, so a parent sees its children's sizes.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void ApplyLayout() = 0;
};

}  // namespace tb::ui

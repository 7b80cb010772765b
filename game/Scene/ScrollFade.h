#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/ILayoutController.h"

namespace tb::ui {
class Graphic;
class ScrollRect;
}  // namespace tb::ui

namespace Pomrel::Scene {

// A fade over the bottom edge of a scroll view that shows while more of its content lies below: the
// sign that a list goes on. It is fully there with a fade's height or more to come and goes as the end
// scrolls into view. Put it after the scroll view among its siblings, so that the list is laid out first.
class ScrollFade : public tb::Component, public tb::ui::ILayoutController {
public:
    ScrollFade(tb::ui::ScrollRect& list, tb::ui::Graphic& fade);

    void ApplyLayout() override;

private:
    tb::WeakRef<tb::ui::ScrollRect> _list;
    tb::WeakRef<tb::ui::Graphic> _fade;
};

}  // namespace Pomrel::Scene

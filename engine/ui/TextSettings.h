#pragma once

#include "engine/ui/HorizontalAlignment.h"
#include "engine/ui/Rect.h"
#include "engine/ui/VerticalAlignment.h"

namespace tb::ui {

// How a text is set: its size and place in the object's local space, and the screen pixels per local
// unit, at which its glyphs are rasterised.
struct TextSettings {
    float FontSize = 36;  // the em, in local units
    Rect Area;
    HorizontalAlignment Horizontal = HorizontalAlignment::Left;
    VerticalAlignment Vertical = VerticalAlignment::Top;
    bool WordWrap = true;  // lines break between words at the area's width; else only at newlines
    bool ShrinkToFit = false;  // a smaller size where the widest line would cross the area's width
    float PixelsPerUnit = 1;

    bool operator==(const TextSettings&) const = default;
};

}  // namespace tb::ui

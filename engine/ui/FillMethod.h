#pragma once

namespace tb::ui {

// How an image shows only part of itself by its fill amount. None: always whole. Horizontal: from the
// left edge. Vertical: from the bottom edge. VerticalFromTop: from the top edge. Radial360: clockwise
// from the top, around the centre.
enum class FillMethod { None, Horizontal, Vertical, VerticalFromTop, Radial360 };

}  // namespace tb::ui

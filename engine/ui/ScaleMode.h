#pragma once

namespace tb::ui {

// How a canvas turns screen pixels into its own units. ConstantPixelSize: a fixed factor.
// ScaleWithScreenSize: the layout is authored for a reference resolution and scaled to the screen.
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// How ScaleWithScreenSize fits the reference to the screen. MatchWidthOrHeight: by width, by height or
// between the two in log space. Expand: by whichever side is shorter against the reference, so that the
// whole reference fits on the screen and the screen's extra room goes to one side.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

}  // namespace tb::ui

#pragma once

namespace tb::ui {

// How a canvas turns screen pixels into its own units. ConstantPixelSize: a fixed factor.
// ScaleWithScreenSize: the layout is authored for a reference resolution and scaled to the screen.
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

}  // namespace tb::ui

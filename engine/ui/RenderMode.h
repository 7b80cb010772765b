#pragma once

namespace tb::ui {

// Where a canvas is drawn. Overlay: over the frame in screen pixels, after the 3D cameras; the world
// positions of its objects are screen positions. Camera: on a plane in front of a world camera, filling
// its view, seen (and hit by the pointer) through that camera; without a camera it acts as an overlay.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

}  // namespace tb::ui

#pragma once

namespace tb::ui {

// Where a canvas is drawn. Overlay: over the frame in screen pixels, after the 3D cameras; the world
// positions of its objects are screen positions. Camera: in front of a camera; declared for later.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

}  // namespace tb::ui

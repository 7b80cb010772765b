#pragma once

namespace tb::ui {

// How an image spreads its sprite over its rectangle. Simple: stretched across it (or fitted, keeping
// the sprite's aspect). Sliced: the sprite's border keeps its size at the corners while the edges and
// the middle stretch; a rectangle smaller than the borders shrinks them in proportion. Filled: as
// Simple, cut down to the fill amount.
enum class ImageType { Simple, Sliced, Filled };

}  // namespace tb::ui

#pragma once

#include <vector>

class Paintable;

namespace tb {
class GameObject;
}

namespace Pomrel::Scene {

// The board: a tray under the picture, the picture's segments (each with its renderer, collider,
// colour, full-paint threshold and spawn point) and invisible bounds around it.
class BoardBuilder {
public:
    // A segment counts as fully painted at this share of the texels its island covers: the last
    // slivers along the island's rasterised border are not worth chasing.
    static constexpr float CoverageToCount = 0.97f;

    // Builds under `board`; the segments in painting order.
    static std::vector<Paintable*> Build(tb::GameObject& board);

private:
    static void AddTray(tb::GameObject& board);
    static Paintable& AddSegment(tb::GameObject& board, int index);
    static void AddBounds(tb::GameObject& board);
};

}  // namespace Pomrel::Scene

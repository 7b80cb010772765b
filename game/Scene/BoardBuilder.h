#pragma once

namespace tb {
class GameObject;
}

namespace Pomrel::Scene {

// The board every picture lies on: a tray under the picture and invisible bounds around it, which
// keep the ball on the 6 x 9 picture.
class BoardBuilder {
public:
    static constexpr float HalfWidth = 3.0f;
    static constexpr float HalfDepth = 4.5f;
    // The tray reaches this far past the picture on every side.
    static constexpr float Rim = 0.35f;

    // Builds under `board`.
    static void Build(tb::GameObject& board);

private:
    static void AddTray(tb::GameObject& board);
    static void AddBounds(tb::GameObject& board);
};

}  // namespace Pomrel::Scene

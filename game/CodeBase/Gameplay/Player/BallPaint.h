#pragma once

#include <cstdint>

#include "CodeBase/Game/IFixedUpdateListener.h"
#include "CodeBase/Game/IStartListener.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

class PaintManager;

namespace tb {
class Transform;
}
namespace tb::render {
class MeshRenderer;
}

namespace Pomrel::Gameplay::Player {

class BallViewController;
class Player;

// Makes the rolling ball paint: each physics step in which painting is allowed it probes straight
// down for the current segment and paints one stroke of the segment's colour there, pulled back
// against the ball's motion. A member of the Player: it runs only while the Player is switched on.
class BallPaint : public Game::IStartListener, public Game::IFixedUpdateListener {
public:
    // Authored on the Player.
    struct Settings {
        // Layers the probe sees: the "Paintable" layer, where only the current segment lies.
        uint32_t PaintableMask = 0;
        // Added to half the ball's height for the probe's reach.
        float PaintDistance = 0;
    };

    explicit BallPaint(const Settings& settings);

    float strength = 1;
    float hardness = 1;
    // Switched by the view controller around segment changes.
    bool CanPaint = false;
    // Whether the last probe painted.
    bool IsPainting = false;

    void Construct(Player& player);

    void OnStart() override;
    void OnFixedUpdate() override;
    // One probe and at most one stroke.
    void TryPaint();

private:
    // How far the stroke trails the ball: 0.05 for a tiny ball up to 0.25 at its maximum size.
    float TrailDistance() const;
    glm::vec3 MotionDirection() const;

    uint32_t _paintableMask;
    float _paintDistance;
    const int _hashSize;
    tb::Transform* _ballTransform = nullptr;
    Player* _player = nullptr;
    BallViewController* _ballViewController = nullptr;
    tb::render::MeshRenderer* _renderer = nullptr;
    tb::WeakRef<PaintManager> _paintManager;
};

}  // namespace Pomrel::Gameplay::Player

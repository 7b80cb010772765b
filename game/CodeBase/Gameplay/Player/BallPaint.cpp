/*
 * Lays paint under the ball, one physics step at a time while CanPaint is set. The downward cast
 * supplies the height of the stroke, the surface it hits supplies the colour and the ball's
 * material the size. Construct must come first, since TryPaint works through the pointers it
 * stores, and OnStart must have fetched the paint manager before a stroke is made.
 */
#include "CodeBase/Gameplay/Player/BallPaint.h"

#include <algorithm>

#include "AssetPacks/InkSystem/Scripts/PaintManager.h"
#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "CodeBase/Gameplay/Player/Player.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PropertyToID.h"

namespace Pomrel::Gameplay::Player {

namespace {
constexpr glm::vec3 kCastDown{0, -1, 0};
}

BallPaint::BallPaint(const Settings& settings)
    : _paintableMask(settings.PaintableMask),
      _paintDistance(settings.PaintDistance),
      _hashSize(tb::render::PropertyToID("_ValueSize")) {}

void BallPaint::Construct(Player& player) {
    _player = &player;
    _ballViewController = &player.ViewController();
    _ballTransform = &player.GetTransform();
    _renderer = player.Renderer;
}

void BallPaint::OnStart() { _paintManager = &PaintManager::instance(); }

void BallPaint::OnFixedUpdate() {
    if (CanPaint) TryPaint();
}

void BallPaint::TryPaint() {
    glm::vec3 scale = _ballTransform->LocalScale();
    auto& physics = tb::physics::PhysicsWorld::Of(_player->GetScene().GetWorld());
    // The cast starts at the ball's centre, so half its height is added to the reach: with a scale
    // of 2 and a paint distance of 0.5, a sphere of radius 1 travels up to 1.5.
    auto hit = physics.SphereCast(_ballTransform->Position(), scale.x * 0.5f, kCastDown,
                                  _paintDistance + scale.y * 0.5f, _paintableMask);
    if (!hit) {
        IsPainting = false;
        return;
    }
    Paintable* surface = hit->Collider->GetGameObject().GetComponent<Paintable>();
    if (!surface) {
        IsPainting = false;
        tb::Log::Warning("Не найден компонент Paintable");
        return;
    }
    float back = TrailDistance();
    glm::vec3 d = MotionDirection();
    glm::vec3 p = _ballTransform->Position();
    glm::vec3 position(p.x - back * d.x, hit->Point.y - back * d.y, p.z - back * d.z);
    float size = _renderer->SharedMaterial()->GetFloat(_hashSize);
    _paintManager->paint(*surface, position, size / 1.5f, hardness, strength, surface->color);
    IsPainting = true;
}

float BallPaint::TrailDistance() const {
    float ratio = _ballTransform->LossyScale().x / _ballViewController->MaxSize();
    // At half the maximum size the trail is 0.05 + 0.2 * 0.5 = 0.15. A NaN ratio fails the
    // comparison and also gets 0.05.
    return ratio >= 0 ? 0.05f + 0.2f * std::min(ratio, 1.0f) : 0.05f;
}

glm::vec3 BallPaint::MotionDirection() const {
    glm::vec3 velocity = _player->Body->Velocity();
    float length = glm::length(velocity);
    // A ball almost at rest has no usable direction, and dividing by its length could give NaN;
    // zero puts the stroke right under the ball.
    return length > 0.00001f ? velocity / length : glm::vec3(0);
}

}  // namespace Pomrel::Gameplay::Player

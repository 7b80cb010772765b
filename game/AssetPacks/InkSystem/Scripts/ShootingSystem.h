#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace tb {
class GameObject;
class Transform;
}
namespace tb::camera {
class ImpulseSource;
}
namespace tb::particles {
class ParticleSystem;
}

class FreeLookCamera;
class MovementInput;

// A paint shooter's aim: while the pointer's button is held the character faces where the camera
// looks, the body pitches with the camera's vertical axis (±25 degrees), the ink sprays, and each shot
// kicks the body back, punches the nozzle and shakes the camera. Let go, the pitch eases back to 0.
class ShootingSystem : public tb::Component {
public:
    tb::WeakRef<tb::particles::ParticleSystem> inkParticle;
    // The objects whose transforms the shooter moves: the body that pitches, the nozzle that punches.
    tb::WeakRef<tb::GameObject> parentController;
    tb::WeakRef<tb::GameObject> splatGunNozzle;
    tb::WeakRef<FreeLookCamera> freeLookCamera;

    // (value - from1) / (to1 - from1) * (to2 - from2) + from2, unclamped.
    static float RemapCamera(float value, float from1, float to1, float from2, float to2);
    // `current` moved 30 % of the shortest way (in degrees) to `target`.
    static float EasePitch(float current, float target);

    void Start() override;
    void Update() override;

private:
    static tb::Transform* TransformOf(const tb::WeakRef<tb::GameObject>& object);
    void VisualPolish();
    void Kick(tb::Transform& body);
    void UpdatePitch(bool aiming);

    tb::WeakRef<MovementInput> input;
    tb::WeakRef<tb::camera::ImpulseSource> impulseSource;
};

#pragma once

namespace tb::physics {

// How the values of two touching colliders combine. When the two rules differ, the later one in this
// list wins: Maximum over Multiply over Minimum over Average.
enum class PhysicsMaterialCombine { Average, Minimum, Multiply, Maximum };

// Surface properties of a collider. Bounciness 0 keeps nothing of the approach speed, 1 keeps all of it;
// Friction is the Coulomb coefficient (Bullet has one coefficient for sticking and sliding).
struct PhysicsMaterial {
    float Bounciness = 0;
    float Friction = 0.6f;
    PhysicsMaterialCombine FrictionCombine = PhysicsMaterialCombine::Average;
    PhysicsMaterialCombine BounceCombine = PhysicsMaterialCombine::Average;

    // What a collider without a material uses.
    static const PhysicsMaterial& Default();
    static float Combine(float a, float b, PhysicsMaterialCombine ruleA, PhysicsMaterialCombine ruleB);
    static float CombinedFriction(const PhysicsMaterial& a, const PhysicsMaterial& b);
    static float CombinedBounciness(const PhysicsMaterial& a, const PhysicsMaterial& b);
};

}  // namespace tb::physics

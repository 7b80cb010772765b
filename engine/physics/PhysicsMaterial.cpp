/*
 * Blends the friction and bounciness of two touching colliders into one value each, under
 * whichever of their two rules ranks higher.
 */
#include "engine/physics/PhysicsMaterial.h"

#include <algorithm>

namespace tb::physics {

const PhysicsMaterial& PhysicsMaterial::Default() {
    static const PhysicsMaterial material;
    return material;
}

float PhysicsMaterial::Combine(float a, float b, PhysicsMaterialCombine ruleA, PhysicsMaterialCombine ruleB) {
    // The enum's order is the ranking, so reordering it changes results: 0.6 under Average against
    // 0.2 under Multiply gives 0.12, not 0.4.
    switch (std::max(ruleA, ruleB)) {
        case PhysicsMaterialCombine::Average: return (a + b) * 0.5f;
        case PhysicsMaterialCombine::Minimum: return std::min(a, b);
        case PhysicsMaterialCombine::Multiply: return a * b;
        case PhysicsMaterialCombine::Maximum: return std::max(a, b);
    }
    // Reached only by a value outside the enum.
    return a;
}

float PhysicsMaterial::CombinedFriction(const PhysicsMaterial& a, const PhysicsMaterial& b) {
    return Combine(a.Friction, b.Friction, a.FrictionCombine, b.FrictionCombine);
}

float PhysicsMaterial::CombinedBounciness(const PhysicsMaterial& a, const PhysicsMaterial& b) {
    return Combine(a.Bounciness, b.Bounciness, a.BounceCombine, b.BounceCombine);
}

}  // namespace tb::physics

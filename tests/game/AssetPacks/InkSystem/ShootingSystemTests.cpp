/*
 * Checks the shooter's pitch arithmetic on its own and then in a running world, where a released
 * button lets the pitch ease back to 0 and unlocks the character's rotation.
 */
#include <gtest/gtest.h>

#include "AssetPacks/InkSystem/Scripts/MovementInput.h"
#include "AssetPacks/InkSystem/Scripts/ShootingSystem.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace {

TEST(ShootingSystem, ThePitchMovesThirtyPercentOfTheShortestWayToItsTarget) {
    struct Case {
        float Current, Target, Expected;
    };
    // From 350 to 10 the short way is +20 degrees, of which 30 % is 6, giving 356; plain
    // subtraction would turn the long way, by -340.
    for (Case c : {Case{20, 0, 14}, {0, 25, 7.5f}, {350, 10, 356}, {10, 350, 4}, {0, 0, 0}}) {
        EXPECT_NEAR(ShootingSystem::EasePitch(c.Current, c.Target), c.Expected, 1e-4f) << c.Current << " to " << c.Target;
    }
    EXPECT_EQ(ShootingSystem::RemapCamera(0.75f, 0, 1, -25, 25), 12.5f);
}

TEST(ShootingSystem, WithTheButtonReleasedThePitchEasesBackAndTheCharacterTurnsFreely) {
    tb::World world;
    world.AddSubsystem<tb::tween::TweenManager>(world.GetTime());
    tb::app::HeadlessRunner runner{world, 0.02f};
    // The object stays pending until Register, so its fields are set before its components start
    // to run.
    tb::GameObject& shooter = world.GetScene().CreatePending("Shooter");
    tb::GameObject& body = shooter.CreateChild("Body");
    body.GetTransform().SetLocalEulerAngles({20, 0, 0});
    auto& movement = shooter.AddComponent<MovementInput>();
    movement.blockRotationPlayer = true;
    auto& shooting = shooter.AddComponent<ShootingSystem>();
    shooting.parentController = &body;
    world.GetScene().Register(shooter);
    runner.Run(1);
    // Each frame keeps 70 % of the remaining angle: 20, then 14, then 9.8.
    EXPECT_NEAR(body.GetTransform().LocalEulerAngles().x, 14, 1e-3f);
    runner.Run(1);
    EXPECT_NEAR(body.GetTransform().LocalEulerAngles().x, 9.8f, 1e-3f);
    EXPECT_FALSE(movement.blockRotationPlayer);
}

}  // namespace

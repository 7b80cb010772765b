/*
 * Drives a ball through the fixture's stick and frame calls and checks the velocity, ground probe
 * and surface offset that come out. A test makes a ball, sets the stick or the body's velocity,
 * runs frames where physics has to act, then reads the body or the movement object. The last stick
 * reading and the probe's result outlive the frame that produced them, so the number and place of
 * the Frames calls matter. Tests that measure falling start the ball high above any ground, and
 * those that need a fixed height turn gravity off.
 */
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "engine/render/PropertyToID.h"
#include "tests/game/CodeBase/Gameplay/Player/BallFixture.h"

namespace Pomrel::Gameplay::Player::test {
namespace {

using tb::physics::Rigidbody;

class BallMovementTest : public BallFixture {
protected:
    // Reads the fixture's material, where the movement writes its offset: x holds the x travel and
    // y the z travel, both scaled by -0.2.
    glm::vec4 OffsetNormal() const {
        return ballMaterial->GetVector(tb::render::PropertyToID("_OffsetNormal"));
    }
    // What the engine's gravity adds to the vertical velocity in one step.
    float GravityStep() const { return physics.Gravity().y * kStep; }
};

TEST_F(BallMovementTest, ReleasingTheStickStopsTheDriveInTheNextStepWhileTheBallKeepsFalling) {
    Rigidbody& body = Body(MakeBall(DefaultSettings(), {0, 50, 0}));
    Stick({1, 0});
    Frames(5);
    ASSERT_NEAR(body.Velocity().x, 3, 1e-5f);
    // Taken before the release, so the later check covers exactly one step: the engine's gravity
    // plus an equal extra pull from the movement, hence twice GravityStep.
    float falling = body.Velocity().y;
    Stick({0, 0});
    Frames(1);
    // Exact zero, not a near value: the release sets the horizontal velocity outright instead of
    // slowing the ball down.
    EXPECT_EQ(body.Velocity().x, 0);
    EXPECT_EQ(body.Velocity().z, 0);
    EXPECT_NEAR(body.Velocity().y, falling + 2 * GravityStep(), 1e-4f);
}

TEST_F(BallMovementTest, TheStickSetsTheHorizontalVelocityAsItComes) {
    Rigidbody& body = Body(MakeBall(DefaultSettings(), {0, 80, 0}));
    // One over the square root of two, so {d, d} has length 1 and gives 3 * d = 2.12 on each axis,
    // which is again a speed of 3.
    const float d = 0.70710678f;
    struct Case {
        glm::vec2 Stick;
        glm::vec2 VelocityXZ;
    };
    const Case cases[] = {
        {{1, 0}, {3, 0}},     {{0, 1}, {0, 3}}, {{-1, 0}, {-3, 0}},
        {{d, d}, {3 * d, 3 * d}},  // the same speed as along an axis
        {{1.5f, 0}, {4.5f, 0}},    // a longer vector drives faster
    };
    for (const Case& c : cases) {
        Stick(c.Stick);
        Frames(2);  // the first step after a change still drives with last frame's reading
        glm::vec2 xz(body.Velocity().x, body.Velocity().z);
        EXPECT_NEAR(xz.x, c.VelocityXZ.x, 1e-5f) << c.Stick.x << ", " << c.Stick.y;
        EXPECT_NEAR(xz.y, c.VelocityXZ.y, 1e-5f) << c.Stick.x << ", " << c.Stick.y;
    }
}

TEST_F(BallMovementTest, SpeedIsSquaredAndThePredicatesCompareSquares) {
    Player::Settings settings = DefaultSettings();
    // The predicates compare with 4.9 * 4.9 = 24.01. A velocity of {3, 4, 0} gives 25 and counts
    // as moving, but its horizontal part gives only 9 and does not.
    settings.BallMovement.MoveThreshold = 4.9f;
    Player& player = MakeBall(settings, {0, 50, 0});
    BallMovement& movement = player.BallMovement();
    movement.DisableMovement();
    struct Case {
        glm::vec3 Velocity;
        float Speed;
        bool Moving, MovingXZ;
    };
    const Case cases[] = {
        {{3, 4, 0}, 25, true, false},  // 25 > 24.01 > 9
        {{3, 0, 4}, 25, true, true},
        {{4.9f, 0, 0}, 24.01f, false, false},  // strictly above the threshold only
        {{0, 0, 0}, 0, false, false},
    };
    for (const Case& c : cases) {
        // No frame runs in this test, so the readings come straight from the velocity set here,
        // and the ground probe has had no step in which to find anything.
        Body(player).SetVelocity(c.Velocity);
        EXPECT_NEAR(movement.Speed(), c.Speed, 1e-4f);
        EXPECT_EQ(movement.IsMoving(), c.Moving) << c.Speed;
        EXPECT_EQ(movement.IsMovingXZ(), c.MovingXZ) << c.Speed;
        EXPECT_FALSE(movement.IsMovingGrounded()) << "in the air";
        // Direction is the velocity itself, not a unit vector.
        EXPECT_EQ(movement.Direction(), c.Velocity);
    }
    EXPECT_EQ(movement.Radius(), 0.5f);
}

TEST_F(BallMovementTest, TheGroundProbeReachesATenthBeyondHalfTheBallsHeight) {
    Ground(0, kGroundLayer);
    Player& player = MakeBall(DefaultSettings(), {0, 5, 0});
    BallMovement& movement = player.BallMovement();
    movement.DisableMovement();
    // Without this the ball would sink during the frame below, and heights only 0.01 from the
    // limit would no longer be exact.
    Body(player).SetUseGravity(false);
    struct Case {
        float Scale, Height;
        bool Grounded;
    };
    // The reach is half the scaled height plus a fixed 0.1: 0.5 + 0.1 = 0.6 at scale 1 and 1.0 +
    // 0.1 = 1.1 at scale 2. The tenth does not grow with the ball.
    const Case cases[] = {{1, 0.59f, true}, {1, 0.61f, false}, {2, 1.09f, true}, {2, 1.11f, false}};
    for (const Case& c : cases) {
        tb::Transform& ball = player.GetTransform();
        ball.SetLocalScale(glm::vec3(c.Scale));
        ball.SetPosition({0, c.Height, 0});
        // Clears the velocity left by the previous case, which would carry the ball sideways
        // during the probing step.
        Body(player).SetVelocity(glm::vec3(0));
        Frames(1);  // the probe runs in the physics step, also with movement disabled
        // Set only after the probe has run: IsMovingGrounded needs motion as well as ground, so a
        // ball at rest would give false at any height.
        Body(player).SetVelocity({1, 0, 0});
        EXPECT_EQ(movement.IsMovingGrounded(), c.Grounded) << c.Scale << " at " << c.Height;
    }
}

TEST_F(BallMovementTest, ABallRollingOnTheGroundIsMovingGrounded) {
    Ground(0, kPaintableLayer);
    Player& player = MakeBall(DefaultSettings(), {0, 0.5f, 0});
    Frames(10);
    // The ground is there but the speed is not, which shows that touching the ground alone is not
    // enough.
    EXPECT_FALSE(player.BallMovement().IsMovingGrounded()) << "resting";
    Stick({1, 0});
    Frames(10);
    EXPECT_TRUE(player.BallMovement().IsMovingGrounded());
}

TEST_F(BallMovementTest, DisabledMovementLeavesTheBallToPlainGravityUntilEnabled) {
    Rigidbody* child = nullptr;
    Player& player = MakeBall(DefaultSettings(), {0, 80, 0}, true, [&](tb::GameObject& ball) {
        tb::GameObject& part = ball.CreateChild("Part");
        // Three units to the side keeps the part, of radius 0.2, clear of the ball's own 0.5, so
        // contact between them does not disturb the measured fall.
        part.GetTransform().SetLocalPosition({3, 0, 0});
        child = &part.AddComponent<Rigidbody>();
        part.AddComponent<tb::physics::SphereCollider>(0.2f);
    });
    Rigidbody& body = Body(player);
    // Runs one frame itself and returns the change in vertical velocity, so each call also moves
    // the scene on by a step.
    auto fallPerStep = [&] {
        float before = body.Velocity().y;
        Frames(1);
        return body.Velocity().y - before;
    };
    Stick({1, 0});
    Frames(5);
    EXPECT_NEAR(fallPerStep(), 2 * GravityStep(), 1e-4f) << "the extra gravity doubles the engine's";

    player.BallMovement().DisableMovement();
    EXPECT_EQ(body.Velocity(), glm::vec3(0));
    // Stopping reaches the rigidbodies below the ball too; a part left moving would go on falling
    // at its old speed beside a stopped ball.
    EXPECT_EQ(child->Velocity(), glm::vec3(0));
    EXPECT_NEAR(fallPerStep(), GravityStep(), 1e-4f);
    EXPECT_EQ(body.Velocity().x, 0) << "the stick is not followed";

    player.BallMovement().EnableMovement();
    EXPECT_NEAR(fallPerStep(), 2 * GravityStep(), 1e-4f);
}

TEST_F(BallMovementTest, TheSurfaceOffsetMovesAgainstTheTravelAtAFifthOfIt) {
    Player::Settings settings = DefaultSettings();
    // With both the extra and the engine's gravity gone, the ball moves only in the XZ plane that
    // the offset follows.
    settings.BallMovement.GravityScale = 0;
    Player& player = MakeBall(settings, {1, 20, 2});
    Body(player).SetUseGravity(false);
    // The first frame records the start position. Starting at {1, 20, 2} instead of the origin
    // shows that the offset counts from there.
    Frames(1);
    EXPECT_EQ(OffsetNormal(), glm::vec4(0));
    Stick({1, -0.5f});
    Frames(10);
    glm::vec3 travel = player.GetTransform().Position() - glm::vec3(1, 20, 2);
    // Makes sure there is real travel to compare; with none, the offset checks below would hold
    // for a ball that never moved.
    ASSERT_GT(travel.x, 0.5f);
    EXPECT_NEAR(OffsetNormal().x, travel.x * -0.2f, 1e-5f);
    EXPECT_NEAR(OffsetNormal().y, travel.z * -0.2f, 1e-5f);
    EXPECT_EQ(OffsetNormal().z, 0);
    EXPECT_EQ(OffsetNormal().w, 0);

    player.BallMovement().DisableMovement();
    glm::vec4 frozen = OffsetNormal();
    // Were the offset still updated, this jump would set it to (9 - 1) * -0.2 = -1.6 and (9 - 2) *
    // -0.2 = -1.4.
    player.GetTransform().SetPosition({9, 20, 9});
    Frames(2);
    EXPECT_EQ(OffsetNormal(), frozen) << "not updated while movement is disabled";
}

}  // namespace
}  // namespace Pomrel::Gameplay::Player::test

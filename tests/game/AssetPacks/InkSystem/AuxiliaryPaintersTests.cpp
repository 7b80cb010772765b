/*
 * Drives paint onto a segment in three indirect ways: through particle collisions, through
 * touching rigid bodies and through the pointer. The fixture lays one surface at the origin; a
 * test sets up its painter, lets the runner step frames and then reads the mask back to look at
 * single texels or painted areas. A painter's settings have to be in place before the frame that
 * uses them, and a mask that was read earlier does not follow later strokes.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "AssetPacks/InkSystem/Scripts/CollisionPainter.h"
#include "AssetPacks/InkSystem/Scripts/MousePainter.h"
#include "AssetPacks/InkSystem/Scripts/ParticlesController.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "tests/game/AssetPacks/InkSystem/SegmentFixture.h"

namespace paint::test {
namespace {

using Texel = std::array<uint8_t, 4>;
constexpr Texel kBlank{0, 0, 0, 0};

// A quarter segment at the origin (x and z from -1 to 1, 128 mask texels a unit) with a thin box
// collider for its surface, on a headless GPU; frames of 0.02 s.
class AuxiliaryPainterTest : public SegmentFixture {
protected:
    AuxiliaryPainterTest() {
        // The box is 0.02 thick and its centre sits 0.01 below the origin, so its top face lies at
        // y = 0, level with the points looked up in the mask.
        segment.GetGameObject().AddComponent<tb::physics::BoxCollider>(glm::vec3(2, 0.02f, 2), glm::vec3(0, -0.01f, 0));
        segment.Init();
    }

    // Truncation picks the texel a point falls in: x = 0.4 gives 1.4 * 128 = 179.2, so column 179.
    // Height is ignored and nothing is range-checked, so the point must map inside the mask. x = 1
    // already gives 256, the first column past the segment's quarter.
    static Texel At(const std::vector<uint8_t>& mask, glm::vec3 world) {
        int i = int((world.x + 1) * 128), j = int((world.z + 1) * 128);
        size_t at = (static_cast<size_t>(j) * Paintable::TEXTURE_SIZE + i) * 4;
        return {mask[at], mask[at + 1], mask[at + 2], mask[at + 3]};
    }
    std::vector<uint8_t> Mask() { return ReadTexels(*segment.GetMask()); }
    // Painted texels within `reach` world units of a point.
    static int PaintedAround(const std::vector<uint8_t>& mask, glm::vec3 centre, float reach) {
        int count = 0;
        // A step is one texel wide, so a reach of 0.3 samples roughly 77 by 77 texels. The whole
        // square must lie on the mask, as At does not check.
        for (float x = -reach; x <= reach; x += 1.0f / 128)
            for (float z = -reach; z <= reach; z += 1.0f / 128) count += At(mask, centre + glm::vec3(x, 0, z))[3] != 0;
        return count;
    }
    // The top face ends up 0.01 above the given centre. No Paintable is added, which makes this
    // the surface that can be hit but not painted.
    tb::GameObject& Box(const char* name, glm::vec3 centre) {
        tb::GameObject& box = GetWorld().GetScene().CreateObject(name);
        box.GetTransform().SetPosition(centre);
        box.AddComponent<tb::physics::BoxCollider>(glm::vec3(1, 0.02f, 1));
        return box;
    }

    // These members are initialised in this order before the constructor body runs, so the body
    // can already add a collider to the segment.
    tb::physics::PhysicsWorld& physics = tb::physics::PhysicsWorld::Of(GetWorld());
    tb::app::HeadlessRunner runner{GetWorld(), 0.02f};
    Paintable& segment = AddQuarterSegment("segment");
};

TEST_F(AuxiliaryPainterTest, FourParticleHitsPaintFourStrokesEachWithItsOwnRadius) {
    physics.SetGravity(glm::vec3(0));
    Box("Plain", {5, 0, 0});
    // The object stays pending until Register, so its emission and collision settings and the
    // controller's colour are complete before it enters the running scene.
    tb::GameObject& drops = GetWorld().GetScene().CreatePending("Drops");
    drops.GetTransform().SetEulerAngles({90, 0, 0});  // forward is down
    auto& system = drops.AddComponent<tb::particles::ParticleSystem>();
    system.Main().PlayOnAwake = false;
    system.Main().StartSpeed = 5;
    system.Shape().Angle = 0;
    system.Collision().Enabled = true;
    // Losing the whole lifetime on contact ends a particle at its first hit. That keeps it to one
    // stroke each and is why the particle count is zero at the end.
    system.Collision().LifetimeLoss = 1;
    auto& controller = drops.AddComponent<ParticlesController>();
    controller.paintColor = {0, 0, 1, 1};
    GetWorld().GetScene().Register(drops);
    runner.Run(1);

    const std::array<glm::vec3, 4> places{{{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}}};
    for (glm::vec3 place : places) {
        // Each particle starts from where the object stands when Emit is called, so the move comes
        // first. At speed 5 a 0.02 s frame covers 0.1 units, enough to cross the 0.05 down to the
        // surface in the single frame that follows.
        drops.GetTransform().SetPosition(place + glm::vec3(0, 0.05f, 0));
        system.Emit(1);
    }
    drops.GetTransform().SetPosition({5, 0.05f, 0});
    system.Emit(1);  // lands on a box without a Paintable
    runner.Run(1);

    std::vector<uint8_t> mask = Mask();
    std::vector<int> areas;
    for (glm::vec3 place : places) {
        EXPECT_EQ(At(mask, place), (Texel{0, 0, 255, 255}));
        // The places are 1 unit apart and the reach is 0.3, so the four squares do not overlap and
        // each area holds one stroke.
        areas.push_back(PaintedAround(mask, place, 0.3f));
        // Between 0.05 and 0.2 units of radius: 6.4 to 25.6 texels, less the faint rim.
        EXPECT_GT(areas.back(), 3.14f * 5 * 5);
        EXPECT_LT(areas.back(), 3.14f * 26 * 26);
    }
    EXPECT_EQ(At(mask, {0, 0, 0}), kBlank) << "nothing between the hits";
    // After sorting, the ends are the smallest and largest area, so the check fails only when all
    // four are equal.
    std::sort(areas.begin(), areas.end());
    EXPECT_NE(areas.front(), areas.back()) << "radii drawn per hit";
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(AuxiliaryPainterTest, ACollisionPainterPaintsWhereItTouchesASurfaceOnly) {
    tb::GameObject& ball = GetWorld().GetScene().CreateObject("Ball");
    // A radius of 0.3 at height 0.29 sinks the ball 0.01 into the surface, so it is in contact
    // from the start instead of having to fall first.
    ball.GetTransform().SetPosition({0.4f, 0.29f, 0.4f});
    ball.AddComponent<tb::physics::Rigidbody>();
    ball.AddComponent<tb::physics::SphereCollider>(0.3f);
    auto& painter = ball.AddComponent<CollisionPainter>();
    painter.paintColor = {1, 0, 1, 1};
    painter.radius = 0.2f;
    // The second ball touches a box without a Paintable. No mask exists there to look at; the run
    // just has to get through the contact.
    tb::GameObject& other = GetWorld().GetScene().CreateObject("Other");
    other.GetTransform().SetPosition({5, 0.29f, 0});
    other.AddComponent<tb::physics::Rigidbody>();
    other.AddComponent<tb::physics::SphereCollider>(0.3f);
    other.AddComponent<CollisionPainter>();
    Box("Plain", {5, -0.01f, 0});
    runner.Run(10);

    std::vector<uint8_t> mask = Mask();
    EXPECT_EQ(At(mask, {0.4f, 0, 0.4f}), (Texel{255, 0, 255, 255})) << "under the resting ball";
    EXPECT_EQ(At(mask, {-0.4f, 0, -0.4f}), kBlank);
}

class MousePainterTest : public AuxiliaryPainterTest {
protected:
    MousePainterTest() {
        tb::GameObject& object = GetWorld().GetScene().CreateObject("Camera");
        object.GetTransform().SetPosition({0, 5, 0});
        object.GetTransform().SetEulerAngles({90, 0, 0});
        // The brush is a member and so exists before this body runs; it gets its camera here,
        // before any frame is stepped.
        painter.cam = &object.AddComponent<tb::render::Camera>();
        painter.radius = 0.2f;
    }
    // The frame's centre shows the world's origin.
    glm::vec2 Centre() const { return glm::vec2(kFrameWidth, kFrameHeight) * 0.5f; }

    MousePainter& painter = GetWorld().GetScene().CreateObject("Brush").AddComponent<MousePainter>();
};

TEST_F(MousePainterTest, AHeldButtonPaintsAtThePointerAndMovesTheBrushThere) {
    painter.paintColor = {0, 1, 0, 1};
    // The button is pressed once and not released, so it still counts as held in the second frame,
    // where red has to replace green.
    GetWorld().GetPointer().Press(Centre());
    runner.Run(1);
    EXPECT_NEAR(glm::distance(painter.GetTransform().Position(), glm::vec3(0)), 0, 1e-3f);
    painter.paintColor = {1, 0, 0, 1};
    runner.Run(1);
    EXPECT_EQ(At(Mask(), {0, 0, 0}), (Texel{255, 0, 0, 255})) << "painted again while held";
}

TEST_F(MousePainterTest, ASingleClickPaintsOnceAndAMissNeitherMovesNorPaints) {
    painter.mouseSingleClick = true;
    painter.paintColor = {0, 1, 0, 1};
    GetWorld().GetPointer().Press(Centre());
    runner.Run(1);
    painter.paintColor = {1, 0, 0, 1};
    // The button stays down for three more frames with red set. Any repeated stroke would turn the
    // green texel red.
    runner.Run(3);
    EXPECT_EQ(At(Mask(), {0, 0, 0}), (Texel{0, 255, 0, 255})) << "only the frame of the press";

    GetWorld().GetPointer().Release(Centre());
    // With single click off a held button would paint and move the brush, so an unchanged position
    // can only come from the ray hitting nothing.
    painter.mouseSingleClick = false;
    painter.GetTransform().SetPosition({7, 7, 7});
    GetWorld().GetPointer().Press({0, 0});  // beside the segment: nothing within 100 units
    runner.Run(1);
    EXPECT_EQ(painter.GetTransform().Position(), glm::vec3(7, 7, 7));
}

}  // namespace
}  // namespace paint::test

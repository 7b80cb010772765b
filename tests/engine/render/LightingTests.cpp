/*
 * Judges shadows, occlusion and multisampling by the red bytes of rendered pixels. The fixture
 * provides floor, camera and light; a test adds casters, changes the settings behind
 * Render().GetLighting() or on the device, and compares pixels. Brightness runs a world frame for
 * each reading, so a changed setting shows in the next reading without further calls. Most checks
 * compare two readings with a margin, as the absolute levels depend on the shaders.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/MeshShapes.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GlCapabilities.h"
#include "tests/engine/render/GpuFixture.h"

namespace tb::render::test {
namespace {

// A grey floor seen from above at a slant, lit straight down, with what a test puts on it.
class LightingTest : public GpuFixture {
protected:
    // The floor has layer 3 to itself, so that an occlusion mask can take it with or without the
    // casters. With the light straight down, a shadow lies directly below its caster, at the same
    // x and z.
    LightingTest() {
        auto& eye = GetWorld().GetScene().CreateObject("camera");
        eye.GetTransform().SetPosition({0, 6, -3});
        eye.GetTransform().LookAt({0, 0, 0});
        _camera = &eye.AddComponent<Camera>();
        _camera->BackgroundColor = {0, 0, 0, 1};
        Add("floor", MeshShapes::Plane(8, 1), {0, 0, 0}, 3);
        Render().GetLighting().Direction = {0, -1, 0};
    }

    MeshRenderer& Add(const std::string& name, std::shared_ptr<Mesh> mesh, glm::vec3 position, int layer = 0,
                      float grey = 0.7f) {
        auto& object = GetWorld().GetScene().CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetMesh(std::move(mesh));
        auto material = std::make_shared<Material>(Shader::Find("lit"));
        material->SetColor("_BaseColor", {grey, grey, grey, 1});
        renderer.SetSharedMaterial(material);
        return renderer;
    }

    // The red byte of the frame where a world point lands.
    int Brightness(glm::vec3 world) {
        // The screen point counts y from the bottom and FramePixel counts it from the top, hence
        // the flip: in a frame 120 high, a y of 30.4 becomes row 120 - 1 - 30 = 89. The point has
        // to be in view, since the index is not checked, and no caster may stand between it and
        // the camera.
        GetWorld().Frame(1.0f / 60);
        auto frame = Device().ReadFrame();
        glm::vec3 screen = _camera->WorldToScreenPoint(world, glm::vec2(Device().FrameSize()));
        return FramePixel(frame, int(screen.x), Device().FrameSize().y - 1 - int(screen.y))[0];
    }

    Camera* _camera;
};

TEST_F(LightingTest, AShadowFallsUnderACasterSoftlyAndOnlyWhileShadowsAreOn) {
    Add("roof", MeshShapes::Box({1.5f, 0.1f, 1.5f}), {-1.5f, 2, 0});
    // The roof is 1.5 wide, so its edge is 0.75 from its centre, which puts `rim` at x = -0.75.
    // The camera sees `under` past the roof: its line of sight crosses the roof's height of 2 at z
    // = -1, while the roof ends at z = -0.75.
    glm::vec3 under(-1.5f, 0, 0), open(1.5f, 0, 0), rim(-1.5f + 0.75f, 0, 0);
    EXPECT_NEAR(Brightness(under), Brightness(open), 1) << "no shadows while the radius is 0";

    Lighting::ShadowSettings& shadows = Render().GetLighting().Shadows;
    shadows.Radius = 5;
    shadows.Strength = 0.6f;
    shadows.Softness = 0.2f;
    int lit = Brightness(open), shaded = Brightness(under), edge = Brightness(rim);
    EXPECT_LT(shaded, lit - 30);
    EXPECT_GT(edge, shaded + 5) << "a penumbra at the shadow's edge";
    EXPECT_LT(edge, lit - 5);

    shadows.Strength = 0;
    EXPECT_NEAR(Brightness(under), Brightness(open), 1);
}

TEST_F(LightingTest, OcclusionDarkensTheFootOfAWallOnTheChosenLayersAndNotTheOpenFloor) {
    // The wall's side is at x = 0.2, so `foot` at 0.3 is 0.1 away, well within the reach of 0.5
    // set below, and `open` at 3 is far outside it. Each point is later compared with its own
    // reading from before occlusion was set.
    Add("wall", MeshShapes::Box({0.4f, 1.0f, 4}), {0, 0.5f, 0}, 4);
    glm::vec3 foot(0.3f, 0, -1), open(3, 0, -1);
    int footBefore = Brightness(foot), openBefore = Brightness(open);

    Lighting::OcclusionSettings& occlusion = Render().GetLighting().Occlusion;
    occlusion.Min = {-4, -4};
    occlusion.Max = {4, 4};
    occlusion.Height = 1;
    occlusion.Reach = 0.5f;
    occlusion.Strength = 0.8f;
    occlusion.Steepness = 8;
    occlusion.LayerMask = Layers::MaskOf(3);  // the floor alone: nothing rises
    EXPECT_NEAR(Brightness(foot), footBefore, 1);
    occlusion.LayerMask = Layers::MaskOf(3) | Layers::MaskOf(4);
    EXPECT_LT(Brightness(foot), footBefore - 5);
    EXPECT_NEAR(Brightness(open), openBefore, 1);
}

// The maps are kept from frame to frame while their casters stand still: each change of a caster shows
// in the next frame as if the maps were drawn anew.
TEST_F(LightingTest, ShadowsAndOcclusionFollowEachChangeOfTheirCastersInTheNextFrame) {
    Lighting& lighting = Render().GetLighting();
    lighting.Shadows = {.Centre = {0, 0, 0}, .Radius = 5, .Strength = 0.6f, .Softness = 0.05f, .Resolution = 512};
    lighting.Occlusion = {.Min = {-4, -4}, .Max = {4, 4}, .Floor = 0, .Height = 1, .Reach = 0.5f, .Strength = 0.8f,
                          .Steepness = 8, .LayerMask = Layers::MaskOf(3) | Layers::MaskOf(4), .Resolution = 256};
    // A roof over `under` and, on the occlusion's layers, a wall beside `foot`.
    MeshRenderer& roof = Add("roof", MeshShapes::Box({1.5f, 0.1f, 1.5f}), {-2, 2, 1});
    // The wall's near side is at x = 0.8, 0.1 from `foot`. The roof stays on layer 0, outside the
    // occlusion mask, so it acts on `under` alone and the two effects can be told apart.
    MeshRenderer& wall = Add("wall", MeshShapes::Box({0.4f, 1.0f, 2}), {1, 0.5f, -1}, 4);
    glm::vec3 under(-2, 0, 1), foot(0.7f, 0, -1), open(-2, 0, -2.5f);  // the foot on the camera's side
    int lit = Brightness(open);
    EXPECT_LT(Brightness(under), lit - 30);
    EXPECT_LT(Brightness(foot), lit - 5);

    // The steps build on each other: each starts from the scene the one before left, so their
    // order matters. Once the wall is sunk, for example, the foot stays unoccluded in all later
    // steps.
    const struct {
        const char* Change;
        std::function<void()> Make;
        bool UnderShaded, FootOccluded;
    } steps[] = {
        {"nothing", [] {}, true, true},
        {"the roof moved away", [&] { roof.GetTransform().SetPosition({2.5f, 2, 2.5f}); }, false, true},
        {"the roof came back", [&] { roof.GetTransform().SetPosition({-2, 2, 1}); }, true, true},
        {"the wall left the layers", [&] { wall.GetGameObject().SetLayer(0); }, true, false},
        {"the wall came back", [&] { wall.GetGameObject().SetLayer(4); }, true, true},
        {"the wall's mesh was sunk into the floor",
         [&] {
             // The wall stands at y = 0.5, so a local -0.6 becomes -0.1 in the world, just below
             // the floor at 0. The positions are edited in place, and MarkChanged is what
             // announces it.
             for (glm::vec3& p : wall.GetMesh()->Positions) p.y = -0.6f;  // under the floor
             wall.GetMesh()->MarkChanged();
         },
         true, false},
        {"the roof's vertex stage shrank it to nothing",
         [&] {
             // The size is applied in the shader, so neither the mesh nor the transform changes
             // here. A kept map has to be redrawn for a new material or a new material value as
             // well.
             roof.SetSharedMaterial(std::make_shared<Material>(Shader::Find("ball")));
             roof.GetMaterial().SetFloat("_ValueSize", 0.01f);
         },
         false, false},
        {"the roof's vertex stage grew it back", [&] { roof.GetMaterial().SetFloat("_ValueSize", 1); }, true, false},
        {"the roof was switched off", [&] { roof.SetEnabled(false); }, false, false},
    };
    for (const auto& step : steps) {
        step.Make();
        // Each reading runs a frame of its own: `under` is read in the first frame after the
        // change, `foot` in the second. The third, below, finds the maps with nothing changed
        // since and must give the same value.
        int shaded = Brightness(under), occluded = Brightness(foot);
        EXPECT_EQ(shaded < lit - 30, step.UnderShaded) << step.Change << ": " << shaded << " against " << lit;
        EXPECT_EQ(occluded < lit - 5, step.FootOccluded) << step.Change << ": " << occluded << " against " << lit;
        EXPECT_EQ(Brightness(under), shaded) << step.Change << ": the frame after is the same";
    }
}

// A warm-up draws what is hidden too, into the frame and small maps of its own: nothing of it is left in
// the frame after, nor in the kept shadow and occlusion maps.
TEST_F(LightingTest, AWarmUpLeavesNothingInTheNextFrame) {
    Lighting& lighting = Render().GetLighting();
    lighting.Shadows = {.Centre = {0, 0, 0}, .Radius = 5, .Strength = 0.6f, .Softness = 0.05f, .Resolution = 512};
    lighting.Occlusion = {.Min = {-4, -4}, .Max = {4, 4}, .Reach = 0.5f, .Strength = 0.8f, .Steepness = 8,
                          .LayerMask = Layers::MaskOf(3) | Layers::MaskOf(4)};
    Device().SetMultisampling(4);
    // The two are hidden in different ways, one by its inactive object and one by its disabled
    // renderer. Either would shade or occlude the floor if the warm-up left it in a kept map.
    Add("hidden roof", MeshShapes::Box({1.5f, 0.1f, 1.5f}), {-2, 2, 1}, 4).GetGameObject().SetActive(false);
    Add("hidden wall", MeshShapes::Box({0.4f, 1.0f, 2}), {1, 0.5f, -1}, 4).SetEnabled(false);
    Add("shown box", MeshShapes::Box({0.5f, 0.5f, 0.5f}), {0, 0.25f, 1.5f}, 4);
    GetWorld().Frame(1.0f / 60);
    std::vector<uint8_t> before = Device().ReadFrame();
    Render().WarmUp();
    GetWorld().Frame(1.0f / 60);
    EXPECT_EQ(Device().ReadFrame(), before);
}

TEST_F(LightingTest, MultisamplingSmoothsEdgesInTheCapturedFrameUpToWhatTheContextOffers) {
    // Raised by 0.01 so that it does not share the floor's depth, and turned by 20 degrees so that
    // its edges cross the pixel rows at a slant, which gives many partly covered pixels.
    Add("sheet", MeshShapes::Plane(2, 1), {0, 0.01f, 0}, 0, 1).GetTransform().SetEulerAngles({0, 20, 0});
    // Pixels that are neither the floor's nor the white sheet's: the edges' blend of the two.
    auto blended = [&] {
        GetWorld().Frame(1.0f / 60);
        auto frame = Device().ReadFrame();
        glm::ivec2 size = Device().FrameSize();
        int floor = FramePixel(frame, 2, size.y / 2)[0], sheet = FramePixel(frame, size.x / 2, size.y / 2)[0];
        int count = 0;
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                int red = FramePixel(frame, x, y)[0];
                // The comparison adds 0 or 1. The margin of 8 keeps small variations of the two
                // plain surfaces out of the count: with a floor of 180 and a sheet of 255, reds
                // from 189 to 246 count.
                count += red > floor + 8 && red < sheet - 8;
            }
        }
        return count;
    };
    EXPECT_EQ(Device().Multisampling(), 1);
    int aliased = blended();
    Device().SetMultisampling(4);
    ASSERT_EQ(Device().Multisampling(), std::min(4, Device().Capabilities().MaxSamples));
    if (Device().Multisampling() == 1) GTEST_SKIP() << "the context offers no multisampling";
    EXPECT_GT(blended(), aliased + 40);
    Device().SetMultisampling(1000);
    EXPECT_EQ(Device().Multisampling(), Device().Capabilities().MaxSamples);
    Device().SetMultisampling(0);
    EXPECT_EQ(Device().Multisampling(), 1);
}

}  // namespace
}  // namespace tb::render::test

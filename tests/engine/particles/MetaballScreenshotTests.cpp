/*
 * Renders liquid drops through the metaball feature on a 160 x 120 target and checks single pixels
 * or whole regions of the frame read back. A test places particles with AddDrops, renders one
 * frame with Shoot, and looks up world points in it with PixelOf. The feature and the particle
 * renderers share one material, which is how the feature knows what to draw. Drops added earlier
 * in a test stay in the scene for its later shots.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MetaballRenderFeature.h"
#include "engine/render/Shader.h"
#include "tests/engine/render/GpuFixture.h"

namespace tb::particles::test {
namespace {

using Pixel = std::array<uint8_t, 4>;

// A camera at (0, 0, -5) looking along +Z over black, and the metaball feature drawing the
// particles that carry its material.
class MetaballScreenshotTest : public render::test::GpuFixture {
protected:
    // The default member initialisers below run before this body, so _material is already set when
    // the feature's settings take it.
    MetaballScreenshotTest() : GpuFixture({160, 120}) {
        GameObject& object = GetWorld().GetScene().CreateObject("Camera");
        object.GetTransform().SetPosition({0, 0, -5});
        _camera = &object.AddComponent<render::Camera>();
        _camera->BackgroundColor = {0, 0, 0, 1};
        _feature = &Render().AddFeature<render::MetaballRenderFeature>(
            render::MetaballRenderFeature::Settings{.MetaballMaterial = _material});
    }

    // Still drops of liquid of `size` at `places`.
    ParticleSystemRenderer& AddDrops(std::initializer_list<glm::vec3> places, float size, glm::vec4 color) {
        GameObject& object = GetWorld().GetScene().CreateObject("Drops");
        auto& system = object.AddComponent<ParticleSystem>();
        // With automatic play off, the particles come from the Emit calls below. Zero speed keeps
        // them where they are born, and a lifetime of 10 s far outlasts the few frames of 1/60 s
        // that a test renders.
        system.Main().PlayOnAwake = false;
        system.Main().StartSpeed = 0;
        system.Main().StartLifetime = 10;
        system.Main().StartSize = size;
        system.Main().StartColor = color;
        system.Shape().Angle = 0;
        // One emitter makes all the drops by moving between emissions. This relies on particles
        // keeping their world position when the object moves on; otherwise they would all end up
        // at the last place.
        for (glm::vec3 place : places) {
            object.GetTransform().SetPosition(place);
            system.Emit(1);
        }
        auto& renderer = object.AddComponent<ParticleSystemRenderer>();
        renderer.Settings.CustomMaterial = _material;
        return renderer;
    }

    // Screen y counts up from the bottom and frame rows count down from the top, hence 119 - y for
    // the height of 120: screen y 0 is row 119. The point must project inside the frame.
    Pixel PixelOf(const std::vector<uint8_t>& frame, glm::vec3 world) {
        glm::vec3 screen = _camera->WorldToScreenPoint(world, glm::vec2(160, 120));
        return FramePixel(frame, int(screen.x), 119 - int(screen.y));
    }
    // Each call also moves the world on by 1/60 s, so the last test's five shots age the drops by
    // about 0.08 s. The pixels are returned for checking as well as saved as a PNG.
    std::vector<uint8_t> Shoot(const std::string& file) {
        GetWorld().Frame(1.0f / 60.0f);
        Render().CapturePng(std::filesystem::path(TINTBALL_TEST_OUTPUT_DIR) / file);
        return Device().ReadFrame();
    }

    physics::PhysicsWorld& physics = physics::PhysicsWorld::Of(GetWorld());
    std::shared_ptr<render::Material> _material =
        std::make_shared<render::Material>(render::Shader::Find("metaballParticle"));
    render::Camera* _camera = nullptr;
    render::MetaballRenderFeature* _feature = nullptr;
};

TEST_F(MetaballScreenshotTest, NearDropsMeltIntoOneBlobWithACrispEdgeAndFarOnesStayApart) {
    // The first two drops have size 1 and centres 0.7 apart, so they overlap; the third lies 1.55
    // from its nearest neighbour and must stay separate.
    AddDrops({{-0.35f, 0, 0}, {0.35f, 0, 0}, {1.9f, 0, 0}}, 1, {0.1f, 0.4f, 1, 1});
    std::vector<uint8_t> frame = Shoot("metaballs.png");
    Pixel bridge = PixelOf(frame, {0, 0.12f, 0});
    EXPECT_GT(bridge[2], 150) << "filled between the two near drops";
    // Blue has to lead red clearly, so a white or grey fill would not pass as the drops' colour.
    EXPECT_GT(bridge[2], bridge[0] + 60);
    // Exact black means that not even a faint trace of blur is left in the gap. The extra
    // parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(PixelOf(frame, {1.1f, 0, 0}), (Pixel{0, 0, 0, 255})) << "a gap to the far drop";
    EXPECT_GT(PixelOf(frame, {1.9f, 0, 0})[2], 150);
    EXPECT_EQ(PixelOf(frame, {0, 0.9f, 0}), (Pixel{0, 0, 0, 255})) << "the soft rims are cut away";
    EXPECT_EQ(PixelOf(frame, {0, 0, 0})[3], 255) << "the frame stays opaque";
}

// The liquid is drawn only around the drops on screen: a drop looks the same, to its last rim pixel,
// whether it is alone, another drop widens what is drawn to most of the frame, or one lies behind the eye.
TEST_F(MetaballScreenshotTest, ADropLooksTheSameWhateverElseIsOnScreen) {
    AddDrops({{-1.2f, 0.9f, 0}}, 1.2f, {0.9f, 0.5f, 0.1f, 1});
    // Compares columns 0 to 79 only. The first drop sits in that half, while the one added to
    // widen the drawn area lies in the right half, where its own pixels don't count.
    auto leftHalf = [&](const std::vector<uint8_t>& frame) {
        std::vector<Pixel> pixels;
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 80; ++x) pixels.push_back(FramePixel(frame, x, y));
        }
        return pixels;
    };
    std::vector<Pixel> alone = leftHalf(Shoot("metaballs_alone.png"));
    // Guards the comparisons below: if nothing were drawn, all the frames would be equally black
    // and match. Red is counted because it is this drop's strongest channel.
    int lit = 0;
    for (const Pixel& p : alone) lit += p[0] > 0;
    ASSERT_GT(lit, 100) << "the drop shows";
    AddDrops({{2.4f, -1.6f, 0}}, 0.3f, {0.1f, 0.4f, 1, 1});
    EXPECT_EQ(leftHalf(Shoot("metaballs_widened.png")), alone);
    // The camera stands at z = -5 and looks along +Z, so this drop is 2 units behind it.
    AddDrops({{0, 0, -7}}, 0.3f, {0.1f, 0.4f, 1, 1});
    EXPECT_EQ(leftHalf(Shoot("metaballs_behind.png")), alone);
}

TEST_F(MetaballScreenshotTest, TheSceneInFrontHidesTheLiquidAndEverySettingInRangeDraws) {
    GameObject& wall = GetWorld().GetScene().CreateObject("Wall");
    wall.GetTransform().SetPosition({1, 0, -1});
    auto& renderer = wall.AddComponent<render::MeshRenderer>();
    renderer.SetMesh(render::test::GpuFixture::Quad(1));  // x 0..2, nearer than the drops
    auto wallMaterial = std::make_shared<render::Material>(render::Shader::Find("lit"));
    wallMaterial->SetColor("_BaseColor", {0, 1, 0, 1});
    renderer.SetSharedMaterial(wallMaterial);
    AddDrops({{-0.6f, 0, 0}, {0.6f, 0, 0}}, 1, {1, 0.2f, 0.2f, 1});
    struct Case {
        int Downsampling, Passes;
        float Distance;
    };
    // The rows run from zero passes with a negative distance to 99 passes, and each must render
    // without failing. Shoot comes before the skip, so the coarse rows are drawn too, though their
    // pixels go unchecked.
    for (Case c : {Case{1, 1, 0}, {2, 3, 0.5f}, {16, 15, 1}, {0, 0, -1}, {40, 99, 3}}) {
        SCOPED_TRACE(c.Downsampling);
        _feature->GetSettings().Downsampling = c.Downsampling;
        _feature->GetSettings().BlurPasses = c.Passes;
        _feature->GetSettings().BlurDistance = c.Distance;
        std::vector<uint8_t> frame = Shoot("metaballs_hidden.png");
        if (c.Downsampling >= 16) continue;  // a 10 x 7 target: too coarse to place exactly
        // Seen from the camera, this point on the right drop lies behind the wall: the line to it
        // crosses z = -1 at x = 0.75 * 4 / 5 = 0.6, within the wall's 0 to 2. The line to the left
        // drop's centre crosses at -0.48, clear of the wall.
        Pixel hidden = PixelOf(frame, {0.75f, 0, 0});
        EXPECT_LT(hidden[0], 60) << "behind the wall";
        EXPECT_GT(hidden[1], 60);
        EXPECT_GT(PixelOf(frame, {-0.6f, 0, 0})[0], 150) << "beside it";
    }
}

}  // namespace
}  // namespace tb::particles::test

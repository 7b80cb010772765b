/*
 * Renders small particle scenes on a headless GPU and checks single pixels of the frame read back.
 * A test fills the world through the Add helpers, calls Shoot to step it, write a PNG and fetch
 * the pixels, then looks up world points with PixelOf. That lookup uses the camera as it stands at
 * the moment of the call, so the camera must not move between the shot and the checks. The larger
 * scene at the end plays half a second of random effects and is held to loose colour bounds
 * instead of exact values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/MeshShapes.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "tests/engine/particles/ParticleTextures.h"
#include "tests/engine/render/GpuFixture.h"

namespace tb::particles::test {
namespace {

using Pixel = std::array<uint8_t, 4>;

// A camera at (0, 0, -5) looking along +Z over black, on the headless GPU.
class ParticleScreenshotTest : public render::test::GpuFixture {
protected:
    explicit ParticleScreenshotTest(glm::ivec2 size = {160, 120}) : GpuFixture(size), _size(size) {
        GameObject& object = GetWorld().GetScene().CreateObject("Camera");
        object.GetTransform().SetPosition({0, 0, -5});
        _camera = &object.AddComponent<render::Camera>();
        _camera->BackgroundColor = {0, 0, 0, 1};
    }

    // Gives each mesh a material of its own, so a colour set here reaches no other mesh. The
    // shader is lit, so a mesh's pixels also depend on the light and tests bound them instead of
    // matching them.
    render::MeshRenderer& AddMesh(const char* name, std::shared_ptr<Mesh> mesh, glm::vec3 position,
                                  glm::vec4 color) {
        GameObject& object = GetWorld().GetScene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        auto& renderer = object.AddComponent<render::MeshRenderer>();
        renderer.SetMesh(std::move(mesh));
        auto material = std::make_shared<render::Material>(render::Shader::Find("lit"));
        material->SetColor("_BaseColor", color);
        renderer.SetSharedMaterial(material);
        return renderer;
    }

    // A system that emits only when told to, and its renderer.
    ParticleSystemRenderer& AddParticles(const char* name, glm::vec3 position) {
        GameObject& object = GetWorld().GetScene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        auto& system = object.AddComponent<ParticleSystem>();
        system.Main().PlayOnAwake = false;
        // Without speed a particle stays where it was born, which lets a test work out the pixels
        // it covers.
        system.Main().StartSpeed = 0;
        system.Main().StartLifetime = 10;
        system.Shape().Angle = 0;
        return object.AddComponent<ParticleSystemRenderer>();
    }
    // Needs a system on the renderer's own object; AddParticles puts one there before it adds the
    // renderer.
    static ParticleSystem& SystemOf(ParticleSystemRenderer& renderer) {
        return *renderer.GetComponent<ParticleSystem>();
    }
    // One solid square particle where the system's object is.
    ParticleSystemRenderer& AddSquare(const char* name, glm::vec3 position, glm::vec4 color,
                                      render::BlendMode blend = render::BlendMode::Alpha) {
        ParticleSystemRenderer& renderer = AddParticles(name, position);
        renderer.Settings.MainTexture = _white;
        renderer.Settings.Blend = blend;
        // Size and colour are taken at birth, so they have to be set before Emit. A size of 2
        // reaches 1 unit to each side: a square at x -1.5 spans -2.5 to -0.5.
        SystemOf(renderer).Main().StartSize = 2;
        SystemOf(renderer).Main().StartColor = color;
        SystemOf(renderer).Emit(1);
        return renderer;
    }

    // The pixel showing a world point, as the 60 degree camera projects it.
    Pixel PixelOf(const std::vector<uint8_t>& frame, glm::vec3 world) {
        glm::vec3 screen = _camera->WorldToScreenPoint(world, glm::vec2(_size));
        // Screen y counts up from the bottom while frame rows count down from the top: with 120
        // rows, screen y 0 is row 119.
        return FramePixel(frame, int(screen.x), _size.y - 1 - int(screen.y));
    }

    std::vector<uint8_t> Shoot(const std::string& file, int frames = 1) {
        for (int i = 0; i < frames; ++i) GetWorld().Frame(1.0f / 60.0f);
        Render().CapturePng(std::filesystem::path(TINTBALL_TEST_OUTPUT_DIR) / file);
        return Device().ReadFrame();
    }

    glm::ivec2 _size;
    render::Camera* _camera = nullptr;
    // Built after the GpuFixture base and before the constructor body; the squares of one test
    // share it.
    std::shared_ptr<render::Texture2D> _white = WhiteTexture();
};

// 0 and 255 pass through the linear to sRGB conversion unchanged, so full red and black can be
// compared exactly, while half tones need a tolerance.
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlack{0, 0, 0, 255};

TEST_F(ParticleScreenshotTest, ParticlesDrawOverTheOpaqueSceneAndBehindWhatIsNearer) {
    AddMesh("Wall", render::test::GpuFixture::Quad(1), {1, 0, 0}, {0, 1, 0, 1});  // x 0..2 at depth 5
    // Spans x -1 to 1 at depth 6, one unit farther than the wall, so the wall covers only part of
    // it.
    AddSquare("Behind", {0, 0, 1}, {1, 0, 0, 1});
    AddSquare("Before", {1.6f, 0, -1}, {1, 0, 0, 1});
    std::vector<uint8_t> frame = Shoot("particles_depth.png");
    EXPECT_EQ(PixelOf(frame, {-0.5f, 0, 1}), kRed) << "the part beside the wall shows";
    // The line of sight to 0.4 at depth 6 crosses the wall's plane at 0.4 * 5 / 6 = 0.33, inside
    // the wall. Lit green gets only a lower bound, but red must be 0, as a particle showing
    // through would add some.
    Pixel hidden = PixelOf(frame, {0.4f, 0.4f, 1});
    EXPECT_GT(hidden[1], 50) << "the wall hides the part behind it";
    EXPECT_EQ(hidden[0], 0);
    EXPECT_EQ(PixelOf(frame, {1.6f, 0, -1}), kRed) << "in front of the wall";
}

TEST_F(ParticleScreenshotTest, AdditiveParticlesAddUpWhateverTheirDepthOrder) {
    // Half red is 0.21 in linear light: one adds up to sRGB 128, two to 175. The nearer is drawn
    // first; had it written depth, the farther would be cut away where they overlap.
    ParticleSystemRenderer& pair =
        AddSquare("Pair", {-1, 0, -0.5f}, {0.5f, 0, 0, 1}, render::BlendMode::Additive);
    // The first particle keeps its place when the object moves, so one system holds both: the near
    // one spans x -2 to 0, the far one -1 to 1.
    pair.GetTransform().SetPosition({0, 0, 0.5f});
    SystemOf(pair).Emit(1);
    std::vector<uint8_t> frame = Shoot("particles_additive.png");
    // This line of sight reaches the far particle's depth at -1.5 * 5.5 / 4.5 = -1.83, outside its
    // span.
    EXPECT_NEAR(PixelOf(frame, {-1.5f, 0, -0.5f})[0], 128, 2) << "the near one alone";
    EXPECT_NEAR(PixelOf(frame, {-0.25f, 0, 0})[0], 175, 2) << "where both are";
}

TEST_F(ParticleScreenshotTest, ACameraDrawsOnlyTheParticlesOnItsLayers) {
    AddSquare("Shown", {-1.5f, 0, 0}, {1, 0, 0, 1});
    AddSquare("Hidden", {1.5f, 0, 0}, {1, 0, 0, 1}).GetGameObject().SetLayer(5);
    // Clears only the bit of layer 5, so the other square must still show.
    _camera->CullingMask = Layers::kAll & ~Layers::MaskOf(5);
    std::vector<uint8_t> frame = Shoot("particles_layers.png");
    EXPECT_EQ(PixelOf(frame, {-1.5f, 0, 0}), kRed);
    EXPECT_EQ(PixelOf(frame, {1.5f, 0, 0}), kBlack);
}

TEST_F(ParticleScreenshotTest, AnEffectDestroyedMidFrameDrawsInThatFrameAndIsGoneAfter) {
    ParticleSystemRenderer& whole = AddSquare("Whole", {-1.5f, 0, 0}, {1, 0, 0, 1});
    ParticleSystemRenderer& bare = AddSquare("Bare", {1.5f, 0, 0}, {1, 0, 0, 1});
    // Destruction takes effect after the coming frame, for a whole object as for a single
    // component. Neither reference is used again below.
    GetWorld().GetScene().Destroy(whole.GetGameObject());
    GetWorld().GetScene().Destroy(SystemOf(bare));  // the renderer stays, with nothing to draw
    std::vector<uint8_t> frame = Shoot("particles_destroyed.png");
    EXPECT_EQ(PixelOf(frame, {-1.5f, 0, 0}), kRed);
    EXPECT_EQ(PixelOf(frame, {1.5f, 0, 0}), kRed);
    // Reuses the file name, so the PNG left on disk shows the frame with both effects gone.
    frame = Shoot("particles_destroyed.png");
    EXPECT_EQ(PixelOf(frame, {-1.5f, 0, 0}), kBlack);
    EXPECT_EQ(PixelOf(frame, {1.5f, 0, 0}), kBlack);
}

// Sparks and a paint puff as the game shows them over a lit board: glowing sparks that stream up
// and fall, and a soft pink poof that spreads, slows and fades.
class ParticleSceneScreenshotTest : public ParticleScreenshotTest {
protected:
    ParticleSceneScreenshotTest() : ParticleScreenshotTest({480, 360}) {}
};

TEST_F(ParticleSceneScreenshotTest, SparksAndAPoofOverALitBoard) {
    // Both effects scale this: sparks fall at 0.8 * 9.81 = 7.85, while the puff's -0.05 lifts it
    // at about 0.49.
    physics::PhysicsWorld::Of(GetWorld()).SetGravity({0, -9.81f, 0});
    _camera->GetTransform().SetPosition({0, 3.2f, -6.5f});
    // Tilts the view down: from height 3.2, 24 degrees meets the ground 3.2 / tan(24) = 7.2 units
    // ahead, near z 0.7.
    _camera->GetTransform().SetEulerAngles({24, 0, 0});
    _camera->BackgroundColor = {0.55f, 0.72f, 0.9f, 1};
    AddMesh("Board", MeshShapes::Plane(9, 1), {0, 0, 1}, {0.42f, 0.62f, 0.6f, 1});
    AddMesh("Ball", MeshShapes::Sphere(0.45f), {0.4f, 0.45f, -0.6f}, {0.25f, 0.6f, 1, 1});

    ParticleSystemRenderer& sparks = AddParticles("Sparks", {-1.8f, 0.1f, 0.2f});
    sparks.GetTransform().SetEulerAngles({-90, 0, 0});  // up
    sparks.Settings.Blend = render::BlendMode::Additive;
    sparks.Settings.Mode = ParticleRenderMode::Stretched;
    sparks.Settings.LengthScale = 1;
    sparks.Settings.VelocityScale = 0.06f;
    ParticleSystem& spark = SystemOf(sparks);
    spark.Main().StartSpeed = {3.5f, 6};
    spark.Main().StartLifetime = {0.7f, 1.1f};
    spark.Main().StartSize = {0.1f, 0.2f};
    spark.Main().StartColor = {glm::vec4(1, 0.4f, 0.05f, 0.8f), glm::vec4(1, 0.75f, 0.2f, 0.8f)};
    spark.Main().GravityModifier = 0.8f;
    spark.Shape().Angle = 22;
    // The shot comes after 30 frames, 0.5 s, so about 110 sparks are born; the shortest life is
    // 0.7 s, so none has died yet.
    spark.Emission().RateOverTime = 220;
    spark.OverLifetime().Color.Keys = {
        {0, glm::vec4(1)}, {0.7f, glm::vec4(1, 1, 1, 0.8f)}, {1, glm::vec4(1, 1, 1, 0)}};
    spark.OverLifetime().Size.Keys = {{0, 1}, {1, 0.3f}};
    spark.Play();

    ParticleSystemRenderer& poof = AddParticles("Poof", {1.7f, 0.9f, 0.3f});
    ParticleSystem& puff = SystemOf(poof);
    puff.Main().StartSpeed = {1.5f, 3.2f};
    puff.Main().StartLifetime = {1.2f, 1.6f};
    puff.Main().StartSize = {0.35f, 0.7f};
    puff.Main().StartColor = {glm::vec4(1, 0.35f, 0.62f, 0.9f), glm::vec4(0.75f, 0.4f, 1, 0.9f)};
    puff.Main().GravityModifier = -0.05f;
    puff.Shape().Angle = 180;
    // Each frame divides the speed by 1 + 3.5 / 60. Over 30 frames that leaves about 18 percent,
    // so the puff opens fast and then hangs.
    puff.OverLifetime().Drag = 3.5f;
    puff.OverLifetime().Size.Keys = {{0, 0.6f}, {1, 1.6f}};
    puff.OverLifetime().Color.Keys = {
        {0, glm::vec4(1)}, {0.5f, glm::vec4(1, 1, 1, 0.8f)}, {1, glm::vec4(1, 1, 1, 0)}};
    puff.Emit(36);

    std::vector<uint8_t> frame = Shoot("particles_scene.png", 30);
    // A point 1.1 units above the emitter, within the stream. Directions and speeds are random, so
    // only the warmth is checked: strong red, well above blue.
    Pixel glow = PixelOf(frame, {-1.8f, 1.2f, 0.2f});
    EXPECT_GT(glow[0], 230) << "sparks glow warm";
    EXPECT_GT(glow[0], glow[2] + 40);
    Pixel pink = PixelOf(frame, {1.7f, 0.9f, 0.3f});
    EXPECT_GT(pink[0], pink[1] + 40) << "the poof tints the board";
    EXPECT_EQ(pink[3], 255) << "blending keeps the frame opaque";
}

}  // namespace
}  // namespace tb::particles::test

/*
 * Draws particles as part of a UI canvas on the headless GPU and checks pixels at canvas
 * positions. MakeRect places a rectangle, and MakeImage and MakeEffect build on it to add a
 * picture, or a particle system with its graphic. Shoot then steps the world, writes a PNG and
 * returns the pixels, which At reads from the bottom-left. Later siblings draw over earlier ones,
 * so the order of the Make calls decides what covers what. The confetti scene at the end is random
 * and is checked by counts instead of exact pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParticleGraphic.h"
#include "tests/engine/particles/ParticleTextures.h"
#include "tests/engine/render/GpuFixture.h"

namespace tb::particles::test {
namespace {

using Pixel = std::array<uint8_t, 4>;

// An overlay canvas on the headless GPU, with no camera: black under the canvas.
class UiParticleScreenshotTest : public render::test::GpuFixture {
protected:
    explicit UiParticleScreenshotTest(glm::ivec2 frame = {240, 180}) : GpuFixture(frame), _height(frame.y) {
        GameObject& root = GetWorld().GetScene().CreateObject("Canvas");
        root.AddComponent<ui::RectTransform>();
        _canvas = &root.AddComponent<ui::Canvas>();
        // One canvas unit is one pixel in this mode, unless a test changes the scale factor.
        _canvas->Scaling = ui::ScaleMode::ConstantPixelSize;
    }

    // A rectangle by its anchor point (fractions of the parent) and its pivot offset from there.
    ui::RectTransform& MakeRect(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 position,
                                glm::vec2 size) {
        // A null parent stands for the canvas itself.
        GameObject& object =
            GetWorld().GetScene().CreateObject(name, parent ? parent : &_canvas->GetTransform());
        auto& rect = object.AddComponent<ui::RectTransform>();
        // Equal anchors pin the rectangle to one point, so the size delta is its full size and it
        // does not stretch with its parent.
        rect.SetAnchorMin(anchor);
        rect.SetAnchorMax(anchor);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }
    ui::Image& MakeImage(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size, glm::vec4 color) {
        auto& image =
            MakeRect(name, parent, anchor, position, size).GetGameObject().AddComponent<ui::Image>();
        image.SetColor(color);
        return image;
    }
    // A canvas effect: a local-space system that emits only when told to, and its graphic.
    ParticleSystem& MakeEffect(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 position) {
        // The 10-unit rectangle places the effect but does not bound it: the 40-unit squares below
        // reach past it.
        GameObject& object = MakeRect(name, parent, anchor, position, glm::vec2(10)).GetGameObject();
        auto& system = object.AddComponent<ParticleSystem>();
        system.Main().PlayOnAwake = false;
        system.Main().Space = SimulationSpace::Local;
        system.Main().StartSpeed = 0;
        system.Main().StartLifetime = 10;
        system.Shape().Angle = 0;
        object.AddComponent<ui::UiParticleGraphic>();
        return system;
    }
    // Needs a system from MakeEffect, which puts the graphic on the same object.
    static ui::UiParticleGraphic& GraphicOf(ParticleSystem& system) {
        return *system.GetComponent<ui::UiParticleGraphic>();
    }

    // The pixel at (x, y) from the bottom-left, as the canvas counts.
    Pixel At(const std::vector<uint8_t>& frame, int x, int y) {
        // Frame rows count from the top: with 180 rows, y 0 is row 179.
        return FramePixel(frame, x, _height - 1 - y);
    }

    std::vector<uint8_t> Shoot(const std::string& file, int frames = 1) {
        for (int i = 0; i < frames; ++i) GetWorld().Frame(1.0f / 60.0f);
        Render().CapturePng(std::filesystem::path(TINTBALL_TEST_OUTPUT_DIR) / file);
        return Device().ReadFrame();
    }

    ui::Canvas* _canvas = nullptr;
    int _height;
};

TEST_F(UiParticleScreenshotTest, ParticlesDrawInHierarchyOrderUnderTheirGroupsAlpha) {
    MakeImage("Panel", nullptr, glm::vec2(0.5f), {0, 0}, {240, 180}, {0, 0, 1, 1});
    ParticleSystem& solid = MakeEffect("Solid", nullptr, {0, 0}, {60, 90});
    ParticleSystem& faded = MakeEffect("Faded", nullptr, {0, 0}, {180, 90});
    // The group fades the graphic on its own object and leaves the sibling Solid at full strength.
    faded.GetGameObject().AddComponent<ui::CanvasGroup>().SetAlpha(0.5f);
    // Spans x 60 to 100 while Solid spans 40 to 80, so x 50 stays red and x 75 turns green.
    MakeImage("Cover", nullptr, {0, 0}, {80, 90}, {40, 100}, {0, 1, 0, 1});  // over Solid's right half
    for (ParticleSystem* system : {&solid, &faded}) {
        system->Main().StartSize = 40;
        system->Main().StartColor = glm::vec4(1, 0, 0, 1);
        GraphicOf(*system).Settings.MainTexture = WhiteTexture();
        system->Emit(1);
    }

    std::vector<uint8_t> frame = Shoot("ui_particles_order.png");
    EXPECT_EQ(At(frame, 50, 90), (Pixel{255, 0, 0, 255})) << "a 40-unit square centred on the pivot";
    // The square reaches 20 units up from y 90, so its top edge is at 110, between this probe and
    // the next.
    EXPECT_EQ(At(frame, 50, 108), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(frame, 50, 112), (Pixel{0, 0, 255, 255})) << "above it, the panel";
    EXPECT_EQ(At(frame, 75, 90), (Pixel{0, 255, 0, 255})) << "a later sibling covers it";
    // Red at half over blue: 0.5 linear each, stored as sRGB 188.
    Pixel half = At(frame, 180, 90);
    EXPECT_NEAR(half[0], 188, 2);
    EXPECT_NEAR(half[2], 188, 2);
    EXPECT_EQ(half[3], 255);
}

TEST_F(UiParticleScreenshotTest, CanvasParticlesMoveAndMeasureInCanvasUnits) {
    _canvas->ConstantScaleFactor = 2;  // a canvas unit is two pixels
    ParticleSystem& mote = MakeEffect("Mote", nullptr, {0, 0}, {60, 60});
    mote.GetTransform().SetEulerAngles({0, 90, 0});  // forward is +X on the screen
    mote.Main().StartSize = 10;
    mote.Main().StartSpeed = 300;
    mote.Main().StartColor = glm::vec4(1, 1, 0, 1);
    GraphicOf(mote).Settings.MainTexture = WhiteTexture();
    mote.Emit(1);
    // Born at (120, 120) px, 20 px wide; a frame of 1/60 s carries it 5 units, 10 px, to the right.
    std::vector<uint8_t> frame = Shoot("ui_particles_units.png");
    // After the step the square spans x 120 to 140 and y 110 to 130, and the probes sit 2 pixels
    // inside or outside its edges. It was born spanning x 110 to 130, so 118 is black only if it
    // has moved.
    EXPECT_EQ(At(frame, 118, 120), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(At(frame, 122, 120), (Pixel{255, 255, 0, 255}));
    EXPECT_EQ(At(frame, 138, 128), (Pixel{255, 255, 0, 255}));
    EXPECT_EQ(At(frame, 142, 120), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(At(frame, 130, 132), (Pixel{0, 0, 0, 255}));
}

// The win popup's confetti: two blasts from the bottom corners over the popup's panel, and a warm
// flare glowing behind the title, on a portrait phone screen.
class ConfettiScreenshotTest : public UiParticleScreenshotTest {
protected:
    ConfettiScreenshotTest() : UiParticleScreenshotTest({270, 480}) {
        // The 270 x 480 frame shows all of these units, so one pixel is 4 units.
        _canvas->Scaling = ui::ScaleMode::ScaleWithScreenSize;  // 1080 x 1920 units
    }

    // The angle is in degrees from the screen's right, turning towards up. The two colours are the
    // ends of the range from which each piece picks its own.
    ParticleSystem& Blast(const char* name, glm::vec2 anchor, float towards, glm::vec4 from, glm::vec4 to) {
        ParticleSystem& blast = MakeEffect(name, nullptr, anchor, {0, 0});
        // Aim the cone (around the emitter's forward) up into the screen's plane.
        glm::vec3 aim(std::cos(glm::radians(towards)), std::sin(glm::radians(towards)), 0);
        // The up vector stands at right angles to the screen plane that holds the aim, so the two
        // are never parallel and the rotation is defined for every angle.
        blast.GetTransform().SetRotation(LookRotation(aim, {0, 0, -1}));
        blast.Main().StartSpeed = {2200, 4400};
        blast.Main().StartLifetime = {2.5f, 3.5f};
        blast.Main().StartSize = {40, 64};
        blast.Main().StartRotation = {0, 360};
        blast.Main().StartColor = {from, to};
        // Canvas units are small, so gravity needs a large factor: 90 * 9.81 is about 883 units,
        // or 221 pixels, per second squared.
        blast.Main().GravityModifier = 90;
        blast.Shape().Angle = 24;
        blast.OverLifetime().AngularVelocity = {-420, 420};
        // Divides the speed by 1 + 2 / 60 each frame. Gravity aside, 54 frames leave about 17
        // percent of the launch speed.
        blast.OverLifetime().Drag = 2;
        // Pieces stay opaque for 85 percent of their life, at least 2.1 s, so none is fading yet
        // at the shot 0.9 s in.
        blast.OverLifetime().Color.Keys = {
            {0, glm::vec4(1)}, {0.85f, glm::vec4(1)}, {1, glm::vec4(1, 1, 1, 0)}};
        // Without a steady rate the burst is the only source, which the count of 180 for two
        // blasts relies on.
        blast.Emission().RateOverTime = 0;
        blast.Emission().Bursts.push_back({0, 90});
        GraphicOf(blast).Settings.MainTexture = ConfettiTexture();
        return blast;
    }

    ParticleSystem& Flare(Transform& parent) {
        // Hangs 120 units below the middle of the parent's top edge, so it follows the panel.
        ParticleSystem& flare = MakeEffect("Flare", &parent, {0.5f, 1}, {0, -120});
        flare.Main().StartSpeed = {10, 60};
        flare.Main().StartLifetime = {0.8f, 1.4f};
        flare.Main().StartSize = {120, 360};
        flare.Main().StartColor = glm::vec4(1, 0.75f, 0.3f, 0.3f);
        flare.Shape().Angle = 180;
        // With lives around 1.1 s, 16 births a second settle at about 18 alive.
        flare.Emission().RateOverTime = 16;
        // Alpha is 0 at both ends of life, so the overlapping glows swell and fade without popping
        // in or out.
        flare.OverLifetime().Color.Keys = {
            {0, glm::vec4(1, 1, 1, 0)}, {0.3f, glm::vec4(1)}, {1, glm::vec4(1, 1, 1, 0)}};
        GraphicOf(flare).Settings.Blend = render::BlendMode::Additive;
        return flare;
    }
};

TEST_F(ConfettiScreenshotTest, TheWinPopupsBlastsBurstOverItsPanel) {
    physics::PhysicsWorld::Of(GetWorld()).SetGravity({0, -9.81f, 0});
    MakeImage("Backdrop", nullptr, glm::vec2(0.5f), {0, 0}, {1080, 1920}, {0.12f, 0.16f, 0.32f, 1});
    ui::Image& panel =
        MakeImage("Panel", nullptr, glm::vec2(0.5f), {0, 60}, {860, 1000}, {1, 0.97f, 0.9f, 1});
    MakeImage("Ribbon", &panel.GetTransform(), {0.5f, 1}, {0, -120}, {620, 140}, {0.98f, 0.42f, 0.45f, 1});
    ParticleSystem& flare = Flare(panel.GetTransform());
    MakeImage("Button", &panel.GetTransform(), {0.5f, 0}, {0, 150}, {520, 160}, {0.3f, 0.78f, 0.45f, 1});
    // Made after the panel, so both blasts draw over it and its children. The right one's 118
    // degrees is 180 - 62, the mirror of the left.
    ParticleSystem& left = Blast("BlastLeft", {0, 0}, 62, {1, 0.3f, 0.55f, 1}, {1, 0.85f, 0.2f, 1});
    ParticleSystem& right = Blast("BlastRight", {1, 0}, 118, {0.2f, 0.75f, 1, 1}, {0.6f, 0.35f, 1, 1});
    flare.Play();
    // One frame with the flare alone; the blasts then start with the first frame of Shoot.
    GetWorld().Frame(1.0f / 60.0f);
    left.Play();
    right.Play();

    std::vector<uint8_t> frame = Shoot("ui_confetti.png", 54);
    // 54 frames are 0.9 s and the shortest life is 2.5 s, so no piece has died.
    EXPECT_EQ(left.ParticleCount() + right.ParticleCount(), 180);
    // Confetti covers parts of the panel: count the panel's pixels that show something else.
    int covered = 0, panelPixels = 0;
    // In pixels the panel spans y 130 to 380, the button ends at 187.5 and the ribbon starts at
    // 332.5. Steps of 2 both ways give 62 * 95 = 5890 samples.
    for (int y = 196; y < 320; y += 2) {  // between the button and the ribbon
        for (int x = 40; x < 230; x += 2) {
            Pixel p = At(frame, x, y);
            ++panelPixels;
            // The bare panel is about (255, 247, 230): red and green lie 8 apart and blue is below
            // green, so it meets neither condition.
            if (std::abs(p[0] - p[1]) > 60 || p[2] > p[1] + 20) ++covered;
        }
    }
    // The pieces fly at random, so the bounds are wide: more than 117 and fewer than 2945 of the
    // 5890 samples.
    EXPECT_GT(covered, panelPixels / 50) << "confetti over the panel";
    EXPECT_LT(covered, panelPixels / 2) << "and the panel still shows";
}

}  // namespace
}  // namespace tb::particles::test

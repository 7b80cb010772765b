/*
 * Runs the real game scene headless, with its built-in player steering, and checks the ball's
 * effects by what they add to the picture. The tests move forward by waiting for named events,
 * then freeze at a chosen moment, save a capture and draw the frame with and without one object.
 * The pixels that differ show how large the effect is, whose colour it has and whether it lies
 * near the ball. The member order matters: the engine needs the temporary folder, and the scene
 * and runner need the engine's world.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "CodeBase/DI/SceneLifetimeScope.h"
#include "CodeBase/Game/SaveLoad/ISaveLoadService.h"
#include "CodeBase/Game/SceneEntryPoint.h"
#include "CodeBase/Gameplay/Player/Player.h"
#include "CodeBase/Gameplay/Tools/PaintableManager.h"
#include "Scene/GameScene.h"
#include "engine/app/Engine.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/services/EventCapture.h"
#include "tests/engine/services/TempFolder.h"

namespace Pomrel::Scene {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// What an object adds to the frame: the pixels it changes, those of them nearer to `colour` than to
// `other`, and those within `radius` pixels of a point.
struct Patch {
    int Changed = 0;
    int InColour = 0;
    int Near = 0;
};

// The game scene on the test levels played by its built-in player on a phone-sized headless frame,
// drawn only when a test looks. The captures are the ones in docs/screenshots.
class BallScreenshot : public testing::Test {
protected:
    BallScreenshot() : engine(Options()), events(engine.GetWorld().GetEvents()) {
        // Frames that the runner steps through are not drawn, which leaves drawing to Capture and
        // WhatItAdds.
        engine.Render().SetDrawCondition([] { return false; });
        runner.Step();
    }

    tb::app::EngineOptions Options() {
        tb::app::EngineOptions options;
        options.FrameSize = {kWidth, kHeight};
        options.ContentFolder = TINTBALL_CONTENT_DIR;
        options.DataFolder = temp / "data";
        return options;
    }
    tb::World& World() { return engine.GetWorld(); }
    PaintableManager& Picture() { return *scene.Flow().PaintableManager.Get(); }
    Gameplay::Player::Player& Ball() { return scene.Ball(); }
    // Counts from the start of the capture, so callers compare it with an earlier count to see
    // something new.
    int Count(const std::string& name) const {
        int n = 0;
        for (const tb::Event& e : events.Events()) n += e.Name == name;
        return n;
    }
    // Until `name` has come once more.
    void Next(const std::string& name, int maxFrames) {
        // Taken before running, so an event that has already come does not end the wait. A timeout
        // fails the test but returns from this helper only, and the test body carries on.
        int seen = Count(name);
        ASSERT_TRUE(runner.RunUntil([&] { return Count(name) > seen; }, maxFrames)) << name;
    }
    // The first level with at least two segments, loaded.
    void LoadALevelOfSeveralSegments() {
        auto& store = World().GetScene().FindFirstObjectByType<DI::SceneLifetimeScope>()->GetContainer()->Resolve<
            Game::ISaveLoadService>();
        // Starts at level 2 and stops at the first level with two segments or more, or after level
        // 20. The number is saved before the flow is asked for the next level, and one frame is
        // run before the segments are counted again.
        for (int level = 2; level <= 20 && Picture().PaintablesCount() < 2; ++level) {
            store.PlayerProgress().Level = level;
            store.SaveProgress();
            scene.Flow().LoadNextLevel();
            runner.Step();
        }
        ASSERT_GE(Picture().PaintablesCount(), 2);
    }
    // Floods the current segment; the next poll completes it.
    void FinishSegment() { Picture().CurrentPaintable().Fill(); }
    void Capture(const std::string& name) {
        engine.Render().CapturePng(fs::path(TINTBALL_TEST_OUTPUT_DIR) / (name + ".png"));
    }
    glm::vec2 OnScreen(glm::vec3 world) {
        auto* camera = World().GetScene().FindFirstObjectByType<tb::render::Camera>();
        return glm::vec2(camera->WorldToScreenPoint(world, {kWidth, kHeight}));
    }
    // Draws the same moment twice, with the object and without it, and compares the two. No frame
    // is stepped in between, so nothing else moves and the differences belong to the object. It is
    // switched on again before the counting.
    Patch WhatItAdds(tb::GameObject& object, glm::vec4 colour, glm::vec4 other, glm::vec2 around, float radius) {
        engine.Render().RenderFrame();
        std::vector<uint8_t> with = engine.Render().Device().ReadFrame();
        object.SetActive(false);
        engine.Render().RenderFrame();
        std::vector<uint8_t> without = engine.Render().Device().ReadFrame();
        object.SetActive(true);
        Patch patch;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // Four bytes to a pixel, row by row: x = 10, y = 2 starts at (2 * 540 + 10) * 4 =
                // 4360.
                size_t at = (size_t(y) * kWidth + x) * 4;
                glm::vec3 a(with[at], with[at + 1], with[at + 2]), b(without[at], without[at + 1], without[at + 2]);
                // Small differences are ignored: 6 on each channel is a distance of about 10.4 and
                // is skipped, 7 on each is about 12.1 and counts.
                if (glm::distance(a, b) < 12) continue;
                ++patch.Changed;
                patch.InColour += glm::distance(a, glm::vec3(colour) * 255.0f) < glm::distance(a, glm::vec3(other) * 255.0f);
                // Rows run downwards while the point from OnScreen counts up from the bottom, so
                // row 0 is height 959.
                patch.Near += glm::distance(glm::vec2(x, kHeight - 1 - y), around) < radius;
            }
        }
        return patch;
    }
    // The name must exist in the scene, as the result is dereferenced unchecked.
    tb::GameObject& Named(const char* name) { return *World().GetScene().Find(name); }

    tb::test::TempFolder temp;
    tb::app::Engine engine;
    tb::test::EventCapture events;
    GameScene scene = GameScene::Build(
        World(), {.ContentFolder = TINTBALL_CONTENT_DIR, .LevelCatalog = "levels/test/catalog.json", .Autoplay = true});
    tb::app::HeadlessRunner runner{World()};
};

TEST_F(BallScreenshot, TheRollingBallTrailsGlossyLiquidInItsSegmentsColour) {
    Next("PaintStartedSig", 8 * 60);
    runner.RunFor(5.0);
    glm::vec4 colour = Picture().CurrentPaintable().color;
    Capture("ball_trail");
    // White is the other colour, so a changed pixel counts for the trail when it is nearer to the
    // segment's colour than to white.
    Patch trail = WhatItAdds(Named("BallTrail"), colour, glm::vec4(1), OnScreen(Ball().GetTransform().Position()), 250);
    EXPECT_GT(trail.Changed, 800) << "the trail shows";
    EXPECT_GT(trail.InColour, trail.Changed * 8 / 10) << "in the segment's colour";
    EXPECT_GT(trail.Near, trail.Changed * 9 / 10) << "behind the ball";
}

// A segment painted: the ball swells and bursts into the old colour's paint, drops onto the next
// segment in its colour and splashes; the last segment painted, a double of it squashes and jumps off.
TEST_F(BallScreenshot, TheBallBurstsDropsWithASplashAndJumpsOffAtTheEnd) {
    LoadALevelOfSeveralSegments();
    Next("PaintStartedSig", 8 * 60);
    runner.RunFor(2.0);
    // Both colours are copied before the segment is finished, because CurrentPaintable moves on to
    // the next one afterwards. Index 1 is the second segment, the one the ball drops onto.
    glm::vec4 old = Picture().CurrentPaintable().color;
    glm::vec4 next = Picture().GetPaintable(1).color;
    FinishSegment();
    Next("PaintableChanged", 150);
    runner.RunFor(0.2);
    EXPECT_GT(Ball().ViewController().CurrentSize(), 1.2f) << "swollen";
    Capture("ball_poof");
    // The old colour is the wanted one and the next segment's the other; for the splash below the
    // two are swapped.
    Patch poof = WhatItAdds(Named("BallPoof"), old, next, OnScreen(Ball().GetTransform().Position()), 220);
    EXPECT_GT(poof.Changed, 1500) << "a burst of drops";
    EXPECT_GT(poof.InColour, poof.Changed * 8 / 10) << "of the old segment's paint";
    EXPECT_GT(poof.Near, poof.Changed * 9 / 10) << "round the ball";

    Next("Light", 3 * 60);  // landed
    runner.RunFor(0.12);
    Capture("ball_drop");
    Patch splash = WhatItAdds(Named("LandingSplash"), next, old, OnScreen(Ball().GetTransform().Position()), 200);
    EXPECT_GT(splash.Changed, 300) << "a splash";
    EXPECT_GT(splash.InColour, splash.Changed * 8 / 10) << "of the new segment's paint";
    EXPECT_GT(splash.Near, splash.Changed * 9 / 10) << "round the ball";

    // The segments left, each once the ball is on it.
    int changes = Count("PaintableChanged");
    // Each pass waits until the ball is visible again, fills the segment under it and waits for
    // the result. The number of segments depends on the level found, so the loop ends on the event
    // for the whole picture.
    while (Count("ImagePaintedPreCameraSig") == 0) {
        ASSERT_TRUE(runner.RunUntil([&] { return Ball().Renderer->Enabled(); }, 3 * 60));
        FinishSegment();
        // After the last segment the picture's own event may come without another change of
        // segment, so either of them ends the wait.
        ASSERT_TRUE(runner.RunUntil(
            [&] { return Count("PaintableChanged") > changes || Count("ImagePaintedPreCameraSig") > 0; }, 150));
        changes = Count("PaintableChanged");
    }
    auto& fake = *Named("FakeBall").GetComponent<tb::render::MeshRenderer>();
    // The real ball is hidden by now, and what squashes and jumps is the separate FakeBall object.
    EXPECT_FALSE(Ball().Renderer->Enabled());
    // Counted in frames rather than seconds because the poses are short: flattened after two
    // frames, stretched and in the air five frames later.
    runner.Run(2);
    EXPECT_LT(fake.GetTransform().LocalScale().y, 0.5f) << "squashed";
    Capture("ball_jump_squash");
    runner.Run(5);
    EXPECT_GT(fake.GetTransform().LocalScale().y, 0.9f) << "stretched";
    EXPECT_GT(fake.GetTransform().Position().y, 1) << "off the ground";
    Capture("ball_jump");
    runner.RunFor(0.5);
    // Half a second later the double is hidden as well.
    EXPECT_FALSE(fake.Enabled());
}

}  // namespace
}  // namespace Pomrel::Scene

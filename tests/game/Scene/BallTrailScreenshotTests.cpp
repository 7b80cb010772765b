/*
 * Plays the first level headlessly with the built-in player, then finds what the liquid trail
 * draws by comparing two frames. The first is read with the trail's object active, the second
 * after it is switched off and the frame is rendered again. The world is not stepped in between,
 * so ball and camera stay put and the differing pixels belong to the trail. Those pixels are then
 * counted by colour and by distance from the ball.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "CodeBase/Gameplay/Player/Player.h"
#include "CodeBase/Gameplay/PlayerVFX/LiquidParticleController.h"
#include "Scene/BoardPalette.h"
#include "Scene/GameScene.h"
#include "engine/app/Engine.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/services/TempFolder.h"

namespace Pomrel::Scene {
namespace {

namespace fs = std::filesystem;

// The game scene played by its built-in player, on a phone-shaped headless frame: past the goal and
// the preview, a few seconds into painting the first level.
TEST(BallTrailScreenshot, TheRollingBallTrailsGlossyLiquidInItsSegmentsColour) {
    tb::test::TempFolder temp;
    tb::app::EngineOptions options;
    options.FrameSize = {270, 480};
    options.ContentFolder = TINTBALL_CONTENT_DIR;
    options.DataFolder = temp / "data";
    tb::app::Engine engine(options);
    tb::World& world = engine.GetWorld();
    GameScene scene = GameScene::Build(world, {.ContentFolder = TINTBALL_CONTENT_DIR, .LevelCatalog = "levels/test/catalog.json", .Autoplay = true});
    tb::app::HeadlessRunner runner(world);
    runner.RunFor(9.0);

    auto* trail = world.GetScene().FindFirstObjectByType<Gameplay::PlayerVFX::LiquidParticleController>();
    ASSERT_NE(trail, nullptr);
    auto* drops = trail->GetComponent<tb::particles::ParticleSystem>();
    EXPECT_GT(drops->ParticleCount(), 40);
    engine.Render().CapturePng(fs::path(TINTBALL_TEST_OUTPUT_DIR) / "ball_trail.png");
    std::vector<uint8_t> with = engine.Render().Device().ReadFrame();
    trail->GetGameObject().SetActive(false);
    engine.Render().RenderFrame();
    std::vector<uint8_t> without = engine.Render().Device().ReadFrame();

    // What the trail adds: a good patch of the segment's green, next to the ball.
    auto* camera = world.GetScene().FindFirstObjectByType<tb::render::Camera>();
    glm::vec3 ball = camera->WorldToScreenPoint(scene.Ball().GetTransform().Position(), {270, 480});
    int changed = 0, green = 0, near = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 270; ++x) {
            size_t at = (size_t(y) * 270 + x) * 4;
            // Red and green differences are summed, so small shifts drop out: 6 in red and 5 in
            // green make 11 and are skipped.
            if (std::abs(int(with[at + 1]) - int(without[at + 1])) + std::abs(int(with[at]) - int(without[at])) < 12)
                continue;
            ++changed;
            green += with[at + 1] > with[at] + 30 && with[at + 1] > with[at + 2];
            // Rows are read in the opposite direction to screen y, so row 0 is compared as y =
            // 479.
            near += glm::distance(glm::vec2(x, 479 - y), glm::vec2(ball)) < 90;
        }
    }
    EXPECT_GT(changed, 150) << "the trail shows";
    // Whole-number arithmetic rounds the limit down: 151 changed pixels give 1208 / 10 = 120, so
    // at least 121 must be green.
    EXPECT_GT(green, changed * 8 / 10) << "in the first segment's colour";
    EXPECT_GT(near, changed * 9 / 10) << "behind the ball";
}

}  // namespace
}  // namespace Pomrel::Scene

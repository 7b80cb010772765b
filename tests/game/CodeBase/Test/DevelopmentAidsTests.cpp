/*
 * Checks three development helpers by the lines they write to the log. The fixture captures the
 * log from before the world is built, and the runner steps frames for the helpers that act within
 * the frame loop.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CodeBase/Test/AreaCalc.h"
#include "CodeBase/Test/ButtonTest.h"
#include "CodeBase/Test/RaycastTester.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/LogCapture.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace Pomrel::Test {
namespace {

struct DevelopmentAidsTest : testing::Test {
    tb::test::LogCapture log;
    tb::World world;
    tb::Scene& scene = world.GetScene();
    tb::app::HeadlessRunner runner{world};
};

TEST_F(DevelopmentAidsTest, AreaCalcLogsEachHoldersAreaBeforeTheFirstFrame) {
    auto strip = std::make_shared<tb::Mesh>();
    strip->Positions = {{0, 0, 0}, {2, 0, 0}, {2, 0.25f, 0}, {0, 0.25f, 0}};
    // The two triangles cover a strip of 2 by 0.25, so the area is 0.5.
    strip->Indices = {0, 1, 2, 0, 2, 3};
    auto& board = scene.CreateObject("Board").AddComponent<tb::render::MeshRenderer>();
    board.SetMesh(strip);
    auto& calc = scene.CreateObject("Calc").AddComponent<AreaCalc>();
    // The same renderer is listed twice to show one line per entry. The list can still be filled
    // after AddComponent, since nothing is logged until the first step.
    calc.Meshes = {&board, &board};
    EXPECT_THAT(log.Texts(), IsEmpty());
    runner.Step();
    EXPECT_THAT(log.Texts(), ElementsAre("Board   0.5", "Board   0.5"));
}

TEST_F(DevelopmentAidsTest, ButtonTestLogsTest) {
    scene.CreateObject("Button").AddComponent<ButtonTest>().Test();
    EXPECT_THAT(log.Texts(), ElementsAre("Test"));
}

TEST_F(DevelopmentAidsTest, RaycastTesterLogsOnlyInTheFrameTheKeyGoesDown) {
    scene.CreateObject("Tester").AddComponent<RaycastTester>();
    world.GetKeyboard().Press(tb::Key::A);
    // The key goes down in the first frame and is merely held in the second, so two frames give
    // one line. Key B adds none.
    runner.Run(2);
    world.GetKeyboard().Press(tb::Key::B);
    runner.Step();
    EXPECT_THAT(log.Texts(), ElementsAre("a"));
}

}  // namespace
}  // namespace Pomrel::Test

/*
 * Tests the two helpers of an unattended run: HeadlessRunner, which steps a world by a fixed frame
 * time, and ScreenshotSeries, which saves frames as PNG files. The runner's tests need only a bare
 * World, while the screenshots need a whole Engine to render. They meet in the AfterFrame hook,
 * through which the runner lets the series decide after each frame whether to take a shot.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/ScreenshotSeries.h"
#include "engine/core/World.h"
#include "tests/engine/services/TempFolder.h"

using testing::ElementsAre;

namespace tb::app {
namespace {

namespace fs = std::filesystem;

// Ends the application in its Update once the frame count reaches `frame`.
class QuitAt : public Component {
public:
    explicit QuitAt(int frame) : _frame(frame) {}
    void Update() override {
        // At or past the frame, not exactly on it, so a component added late still quits.
        if (GetScene().GetWorld().GetTime().FrameCount() >= _frame) GetScene().GetWorld().GetApplication().Quit();
    }

private:
    int _frame;
};

TEST(HeadlessRunner, HooksSurroundEachFrameWithTheTimeTheFrameWillHave) {
    World world;
    // A quarter is exact in binary, so the times add up without rounding: 0.25, then 0.50.
    HeadlessRunner runner(world, 0.25f);
    std::vector<std::string> calls;
    // std::to_string gives "0.250000", and the first four characters are enough.
    runner.SetHooks({.BeforeFrame = [&](double t) { calls.push_back("before " + std::to_string(t).substr(0, 4)); },
                     .AfterFrame = [&] { calls.push_back("after " + std::to_string(world.GetTime().FrameCount())); }});
    runner.Run(2);
    EXPECT_THAT(calls, ElementsAre("before 0.25", "after 1", "before 0.50", "after 2"));
}

TEST(HeadlessRunner, ARunEndsAtTheQuitOrWhenItsTimeIsUp) {
    World world;
    HeadlessRunner runner(world, 0.25f);
    // False means the time ran out; true, as below, means the application asked to quit.
    EXPECT_FALSE(runner.RunUntilQuit(1.0));
    EXPECT_EQ(world.GetTime().FrameCount(), 4) << "a second of quarter-second frames";
    world.GetScene().CreateObject("Quitter").AddComponent<QuitAt>(6);
    EXPECT_TRUE(runner.RunUntilQuit(10.0));
    EXPECT_EQ(world.GetTime().FrameCount(), 6) << "the frame that asked to quit is the last";
    EXPECT_TRUE(runner.RunUntilQuit(10.0));
    EXPECT_EQ(world.GetTime().FrameCount(), 6) << "once asked, no further frame runs";
}

EngineOptions Small(const fs::path& data) {
    EngineOptions options;
    // Width and height differ, so swapping them would show in the PNG header.
    options.FrameSize = {32, 48};
    options.ContentFolder = TINTBALL_CONTENT_DIR;
    options.DataFolder = data;
    return options;
}

TEST(ScreenshotSeries, OneShotEachStretchOfGameTimeAndTheLastFrame) {
    test::TempFolder temp;
    Engine engine(Small(temp / "data"));
    World& world = engine.GetWorld();
    world.GetTime().SetTimeScale(0.5f);  // game time runs at half the frames' pace
    // Each 0.25 s frame adds 0.125 s of game time at half scale, so 0.5 s passes every four
    // frames. That gives shots at frames 4 and 8, besides the first frame and the one Finish takes
    // at frame 10.
    ScreenshotSeries shots(world, engine.Render(), temp / "shots" / "run", 0.5);
    HeadlessRunner runner(world, 0.25f);
    runner.SetHooks({.BeforeFrame = {}, .AfterFrame = [&] { shots.AfterFrame(); }});
    runner.Run(10);
    shots.Finish();
    shots.Finish();  // the last frame is taken once

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(temp / "shots" / "run")) names.push_back(entry.path().filename());
    // Directory order is unspecified. The zero-padded numbers make sorting by name the same as
    // sorting by frame.
    std::sort(names.begin(), names.end());
    EXPECT_THAT(names, ElementsAre("frame-000001.png", "frame-000004.png", "frame-000008.png", "frame-000010.png"));
    // A PNG of the frame's size: the signature, then the header chunk with width and height.
    std::ifstream png(temp / "shots" / "run" / "frame-000004.png", std::ios::binary);
    std::vector<unsigned char> head(24);
    png.read(reinterpret_cast<char*>(head.data()), 24);
    EXPECT_EQ(std::vector<unsigned char>(head.begin(), head.begin() + 4), (std::vector<unsigned char>{0x89, 'P', 'N', 'G'}));
    // Width fills bytes 16 to 19 and height bytes 20 to 23, highest byte first, so these small
    // sizes sit in the last byte of each.
    EXPECT_EQ(head[19], 32);
    EXPECT_EQ(head[23], 48);
}

TEST(ScreenshotSeries, AFolderThatCannotBeMadeIsNamed) {
    test::TempFolder temp;
    std::ofstream(temp / "file") << "in the way";
    Engine engine(Small(temp / "data"));
    try {
        ScreenshotSeries shots(engine.GetWorld(), engine.Render(), temp / "file" / "shots", 1);
        FAIL() << "made";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), "the screenshot folder '" + (temp / "file" / "shots").string() +
                                "' cannot be created: Not a directory");
    }
}

}  // namespace
}  // namespace tb::app

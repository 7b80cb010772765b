/*
 * Starts whole headless engines and checks the order of work within a frame, then how the engine
 * treats its options and its data folder. World::Frame drives the frame tests, where components
 * and a task note the frame number with the value they saw, so that the notes show which step ran
 * first. The folder tests rely on one engine at a time holding a folder: a second one is refused
 * with a std::runtime_error while the first is alive.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/KeyValueStore.h"
#include "engine/task/Task.h"
#include "engine/task/Wait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/services/TempFolder.h"
#include "engine/core/ContentRoot.h"

namespace tb::app {
namespace {

namespace fs = std::filesystem;

// A value together with the frame it was seen in. FrameCount is already 1 during the first frame,
// which the index arithmetic in the tween test depends on.
struct Sample {
    int Frame;
    glm::vec2 Value;
};

// An on-screen pad that deflects the virtual stick when pressed, as the on-screen joystick does.
class StickPad : public Component, public ui::IPointerDownHandler {
public:
    explicit StickPad(input::InputSystem& input) : _input(input) {}
    // Pushes the virtual stick fully to the right. The value reaches the "Move" action when the
    // actions are next evaluated, which is the order under test.
    void OnPointerDown(const ui::PointerEventData&) override { _input.WriteValue("<Joystick>/stick", {1, 0}); }

private:
    input::InputSystem& _input;
};

// Records a value in the components' Update or LateUpdate.
class Watcher : public Component {
public:
    // The flag picks which of the two hooks records, so a watcher adds one sample a frame and not
    // two.
    Watcher(std::function<glm::vec2()> read, bool late) : _read(std::move(read)), _late(late) {}
    void Update() override {
        if (!_late) Seen.push_back({GetScene().GetWorld().GetTime().FrameCount(), _read()});
    }
    void LateUpdate() override {
        if (_late) Seen.push_back({GetScene().GetWorld().GetTime().FrameCount(), _read()});
    }
    std::vector<Sample> Seen;

private:
    std::function<glm::vec2()> _read;
    bool _late;
};

// A coroutine keeps references as references, so the world, the value and the list must all
// outlive the task. Waiting comes before recording, so nothing is noted until a frame has resumed
// the task.
task::Task<> WatchFromTask(World& world, const float& value, std::vector<Sample>& seen, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await task::NextFrame();
        seen.push_back({world.GetTime().FrameCount(), {value, 0}});
    }
}

class EngineTest : public testing::Test {
protected:
    // The "data" folder does not exist yet, which leaves the engine to create it. Repeated calls
    // within a test name the same folder; the test of a second engine needs that.
    EngineOptions Options() const {
        EngineOptions options;
        options.Headless = true;
        options.FrameSize = {64, 64};
        options.ContentFolder = TINTBALL_CONTENT_DIR;
        options.DataFolder = temp / "data";
        return options;
    }

    // GoogleTest builds a new fixture for each test, so no test finds a store or lock left by
    // another.
    test::TempFolder temp;
};

TEST_F(EngineTest, PointerEventsReachTheUiBeforeTheInputActionsAreEvaluated) {
    Engine engine(Options());
    World& world = engine.GetWorld();
    GameObject& canvas = world.GetScene().CreateObject("Canvas");
    canvas.AddComponent<ui::RectTransform>();
    canvas.AddComponent<ui::Canvas>().Scaling = ui::ScaleMode::ConstantPixelSize;
    GameObject& pad = world.GetScene().CreateObject("Pad", &canvas.GetTransform());
    auto& rect = pad.AddComponent<ui::RectTransform>();
    // Anchors from 0 to 1 with no extra size stretch the pad over the whole canvas, so the press
    // at (32, 32), the middle of the 64 x 64 frame, lands on it.
    rect.SetAnchorMin(glm::vec2(0));
    rect.SetAnchorMax(glm::vec2(1));
    rect.SetSizeDelta(glm::vec2(0));
    rect.SetAnchoredPosition(glm::vec2(0));
    pad.AddComponent<ui::Image>();
    pad.AddComponent<StickPad>(engine.Input());
    auto controls = input::InputActionAsset::Load(engine.Input(), ContentRoot(TINTBALL_CONTENT_DIR), fs::path(TINTBALL_CONTENT_DIR) / "input" / "controls.json");
    controls->Enable();
    input::InputAction* move = controls->FindAction("Move", true);
    auto& watcher = pad.AddComponent<Watcher>([move] { return move->ReadVector2(); }, false);

    // This frame gives Seen[0] without a press. The press then falls between two frames, and
    // Seen[1] must already show it; evaluating the actions before the UI would leave that sample
    // at zero.
    world.Frame(1.0f / 60);
    world.GetPointer().Press({32, 32});
    world.Frame(1.0f / 60);
    ASSERT_EQ(watcher.Seen.size(), 2u);
    EXPECT_EQ(watcher.Seen[1].Value, glm::vec2(1, 0)) << "the press's stick value is in this frame's action";
}

TEST_F(EngineTest, TasksResumeBeforeTweensMove) {
    Engine engine(Options());
    World& world = engine.GetWorld();
    float value = 0;
    // The linear ease covers a quarter of the way in each quarter-second frame, so neighbouring
    // frames have different values and a wrong order cannot go unnoticed.
    tween::Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f)
        .SetEase(tween::Ease::Linear);
    std::vector<Sample> fromTask;
    task::Task<> watching = WatchFromTask(world, value, fromTask, 3);
    auto& late = world.GetScene().CreateObject("Late").AddComponent<Watcher>(
        [&value] { return glm::vec2(value, 0); }, true);
    for (int i = 0; i < 4; ++i) world.Frame(0.25f);

    ASSERT_EQ(fromTask.size(), 3u);
    for (const Sample& seen : fromTask) {
        SCOPED_TRACE(seen.Frame);
        // Frame n's LateUpdate sample sits at index n - 1 and the one before it at n - 2. For
        // frame 2 those are Seen[1] and Seen[0]; frame 1 has no earlier sample, so the tween's
        // starting value 0 stands in.
        const Sample& after = late.Seen.at(seen.Frame - 1);
        float before = seen.Frame > 1 ? late.Seen.at(seen.Frame - 2).Value.x : 0;
        ASSERT_EQ(after.Frame, seen.Frame);
        EXPECT_LT(seen.Value.x, after.Value.x) << "the tween moved after the task had run";
        // Exact comparison is right here, as both sides are copies of the same float with no
        // arithmetic in between.
        EXPECT_EQ(seen.Value.x, before) << "the task saw the previous frame's value";
    }
}

TEST_F(EngineTest, AHeadlessEngineUsesNoDevicesAndTheGivenDataFolderAndSeed) {
    EngineOptions options = Options();
    options.Seed = 99;
    Engine engine(options);
    EXPECT_TRUE(engine.Headless());
    EXPECT_TRUE(engine.Render().Device().Headless());
    EXPECT_EQ(engine.Render().Device().FrameSize(), glm::ivec2(64, 64));
    EXPECT_TRUE(engine.Audio().IsSilent());
    EXPECT_TRUE(fs::is_directory(temp / "data"));
    EXPECT_EQ(engine.GetWorld().GetSubsystem<services::KeyValueStore>().FilePath(), temp / "data" / "store.json");
    // Equal first numbers show that the seed was used and also that starting the engine drew
    // nothing from the world's generator.
    Random seeded(99);
    EXPECT_EQ(engine.GetWorld().GetRandom().NextUInt(), seeded.NextUInt());
}

TEST_F(EngineTest, TheDeviceRunsOnTheOpenGlAskedForElseTheDefault) {
    using render::GlApi;
    const std::optional<GlApi> choices[] = {GlApi::Es, GlApi::Desktop, std::nullopt};
    for (std::optional<GlApi> asked : choices) {
        EngineOptions options = Options();
        options.Gl = asked;
        // The engine ends with each pass of the loop, which frees the data folder for the next
        // one.
        Engine engine(options);
        EXPECT_EQ(engine.Render().Device().Api(), asked.value_or(render::DefaultGlApi()));
    }
}

TEST_F(EngineTest, AnUnusableDataFolderIsRefusedBeforeAnythingStarts) {
    // A plain file stands where a folder is needed. The first case names the file itself; the
    // second asks for a folder inside it, which the system refuses with "Not a directory".
    std::ofstream(temp / "file") << "not a folder";
    struct Case {
        fs::path Folder;
        std::string Problem;
    };
    const Case cases[] = {
        {temp / "file", "is not a folder"},
        {temp / "file" / "data", "cannot be created: Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Folder);
        EngineOptions options = Options();
        options.DataFolder = c.Folder;
        try {
            Engine engine(options);
            ADD_FAILURE() << "started";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), "the data folder '" + c.Folder.string() + "' " + c.Problem);
        }
        // A refused start leaves no graphics device current.
        EXPECT_EQ(render::GraphicsDevice::TryCurrent(), nullptr);
    }
}

TEST_F(EngineTest, TheDataFolderItMakesAndTheFilesInItAreTheUsersOnly) {
    // With this mask, files made with ordinary permissions would be readable by others (0644, and
    // 0755 for folders), so the stricter modes below must come from the engine. The mask belongs
    // to the whole process and is put back afterwards.
    mode_t old = ::umask(022);
    {
        // The block ends the engine first, so the modes checked are those left on disk after it
        // has closed.
        Engine engine(Options());
        engine.Store().SetString("Progress", "x");
    }
    ::umask(old);
    const std::pair<fs::path, unsigned> modes[] = {
        {temp / "data", 0700}, {temp / "data" / "store.json", 0600}, {temp / "data" / "lock", 0600}};
    for (const auto& [file, mode] : modes) {
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0) << file;
        // The mask 0777 drops the file type bits, which st_mode also holds.
        EXPECT_EQ(info.st_mode & 0777, mode) << file;
    }
}

// One game per data folder: a second one is refused before it reads or writes anything there.
TEST_F(EngineTest, ASecondEngineOnADataFolderInUseIsRefusedAndChangesNothing) {
    Engine first(Options());
    first.Store().SetString("Progress", "first");
    // Names, sizes and write times together reveal a file that was added, removed or written
    // again.
    auto listing = [&] {
        std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> files;
        for (const auto& entry : fs::directory_iterator(temp / "data"))
            files[entry.path().filename()] = {entry.file_size(), entry.last_write_time()};
        return files;
    };
    auto before = listing();
    try {
        Engine second(Options());
        ADD_FAILURE() << "started";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), "the data folder '" + (temp / "data").string() + "' is in use by another game; close it first");
    }
    EXPECT_EQ(listing(), before);
    // The refusal must not disturb the first engine: it still holds its store, and SetString
    // leaves nothing unsaved.
    first.Store().SetString("Progress", "still saved");
    EXPECT_FALSE(first.Store().HasUnsavedChanges());
}

}  // namespace
}  // namespace tb::app

/*
 * Plays scripts of one JSON object a line and checks when their events arrive, what a click by
 * name does and how bad scripts are refused. Parse reads the whole script first; DeliverUntil then
 * hands the world the events due by a given time, and has to run before the frame that should see
 * them. One fixture does this through the runner's hook, the other delivers once and runs a single
 * UI frame. A malformed script throws, while a click that cannot be made is logged as a warning
 * and the script goes on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "engine/app/HeadlessRunner.h"
#include "engine/app/ScriptedInput.h"
#include "engine/core/World.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "tests/engine/services/TempFolder.h"
#include "engine/input/InputSystem.h"
#include "tests/engine/ui/PointerRecorder.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/LogCapture.h"
#include "engine/core/ContentRoot.h"

namespace tb::app {
namespace {

// No file is opened here; "play.jsonl" is just the name that error messages give the source.
ScriptedInput FromText(const std::string& text) {
    std::istringstream lines(text);
    return ScriptedInput::Parse(lines, "play.jsonl");
}

// Quarter-second frames, the script fed before each, and the game's "Move" action bound to the stick.
class ScriptedInputTest : public testing::Test {
protected:
    // The hook holds the script by reference, so the script must outlive the steps. The time
    // passed in is the one the frame reaches, 0.25 for the first step, so an event at 0.25 belongs
    // to that step.
    void Play(ScriptedInput& script) {
        runner.SetHooks({.BeforeFrame = [&](double t) { script.DeliverUntil(world, t); }, .AfterFrame = {}});
    }
    glm::vec2 Move() const { return move->ReadVector2(); }

    // The order of these members matters: the input system, the controls, the action and the
    // runner are each built from members above them, and they are destroyed in reverse.
    World world;
    input::InputSystem& input = world.AddSubsystem<input::InputSystem>(world.GetKeyboard());
    std::unique_ptr<input::InputActionAsset> controls = [this] {
        auto asset = input::InputActionAsset::Load(
            input, ContentRoot(TINTBALL_CONTENT_DIR), std::filesystem::path(TINTBALL_CONTENT_DIR) / "input" / "controls.json");
        asset->Enable();
        return asset;
    }();
    // Points into the asset held by controls, which must stay alive as long as the action is read.
    input::InputAction* move = controls->FindAction("Move", true);
    // A quarter has an exact binary form, so the frame times add up to exactly 0.5 and 1.0 and
    // events at those times do not slip to the next frame.
    HeadlessRunner runner{world, 0.25f};
};

TEST_F(ScriptedInputTest, EachEventTakesEffectInTheFirstFrameThatReachesItsTime) {
    // The empty line is skipped. The stick event at 0.6 falls between two frames and arrives with
    // the one that reaches 0.75.
    ScriptedInput script = FromText(R"({"t": 0, "kind": "pointer", "action": "move", "x": 5, "y": 6}
{"t": 0.5, "kind": "key", "key": "w", "down": true}

{"t": 0.5, "kind": "pointer", "action": "press", "x": 100, "y": 200}
{"t": 0.6, "kind": "stick", "x": 0.5, "y": -0.25}
{"t": 1.0, "kind": "key", "key": "w", "down": false}
{"t": 1.0, "kind": "pointer", "action": "release", "x": 110, "y": 190}
)");
    Play(script);
    runner.Step();  // 0.25
    EXPECT_EQ(world.GetPointer().Position(), glm::vec2(5, 6)) << "an event at 0 arrives before the first frame";
    EXPECT_FALSE(world.GetKeyboard().GetKey(Key::W));

    runner.Step();  // 0.5
    EXPECT_TRUE(world.GetKeyboard().GetKeyDown(Key::W));
    EXPECT_TRUE(world.GetPointer().PressedThisFrame());
    EXPECT_EQ(world.GetPointer().Position(), glm::vec2(100, 200));
    EXPECT_EQ(Move(), glm::vec2(0, 1)) << "the action sees the key in the same frame";

    runner.Step();  // 0.75
    EXPECT_TRUE(world.GetKeyboard().GetKey(Key::W));
    // The two events at 1.0 are left.
    EXPECT_EQ(script.Remaining(), 2u);

    runner.Step();  // 1.0
    EXPECT_TRUE(world.GetKeyboard().GetKeyUp(Key::W));
    EXPECT_TRUE(world.GetPointer().ReleasedThisFrame());
    // The stick keeps the value it was given at 0.6 until another event changes it.
    EXPECT_EQ(Move(), glm::vec2(0.5f, -0.25f)) << "with the key up, the stick alone moves";
    EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(ScriptedInputTest, LinesOutOfOrderPlayInTimeOrderAndTiesInFileOrder) {
    // Sorted by time, the press at 0.25 comes first, then the release and the second press at 0.5.
    // A sort that did not keep ties in order could put the release last and leave the key up.
    ScriptedInput script = FromText(R"({"t": 0.5, "kind": "key", "key": "a", "down": false}
{"t": 0.25, "kind": "key", "key": "a", "down": true}
{"t": 0.5, "kind": "key", "key": "a", "down": true}
)");
    Play(script);
    runner.Step();
    EXPECT_TRUE(world.GetKeyboard().GetKeyDown(Key::A));
    runner.Step();
    EXPECT_TRUE(world.GetKeyboard().GetKey(Key::A)) << "released, then pressed again, in the file's order";
}

// Buttons by name on the 400 x 300 screen: GoButton with a label over its centre, a pad below it to
// hold the pointer on, a button under a dimming panel, one that is switched off, and one that reaches
// onto the screen from its right edge, with its centre off it.
class ScriptedClickTest : public ui::test::UiFixture {
protected:
    ScriptedClickTest() {
        // Positions count from the middle of the screen, so {0, -100} puts the pad's centre at
        // (200, 50).
        Record(MakeTarget("Pad", CanvasTransform(), {.Position = {0, -100}, .Size = {400, 100}}));
        GameObject& go = Record(MakeTarget("GoButton", CanvasTransform(), {.Position = {0, 50}}));
        // The label is what lies on top at GoButton's centre. As a child of the button it does not
        // count as covering it, unlike Dim over ContinueButton.
        MakeTarget("Label", go.GetTransform(), {.Size = {80, 30}});
        Record(MakeTarget("ContinueButton", CanvasTransform(), {.Position = {140, 50}, .Size = {60, 60}}));
        // Shares ContinueButton's centre, is larger and is made after it, so it lies on top. It is
        // not a child of the button, so the click is refused.
        MakeTarget("Dim", CanvasTransform(), {.Position = {140, 50}, .Size = {120, 120}});
        Record(MakeTarget("CloseButton", CanvasTransform(), {.Position = {-140, 50}})).SetActive(false);
        // The centre is at 200 + 260 = 460 on a screen 400 wide. With a width of 160 the button
        // starts at 380, so 20 pixels of it are visible and still the click is refused.
        Record(MakeTarget("OffButton", CanvasTransform(), {.Position = {260, 0}, .Size = {160, 60}}));
    }

    // All recorders write to the one journal, which keeps events of different objects in the order
    // they happened. Returning the object lets calls be chained.
    GameObject& Record(GameObject& object) {
        object.AddComponent<ui::test::PointerRecorder>(journal);
        return object;
    }
    // Everything due is delivered before a single frame runs, so a click's press and release both
    // take effect within that frame.
    void Play(const std::string& text, double until) {
        ScriptedInput script = FromText(text);
        script.DeliverUntil(GetWorld(), until);
        Frames(1);
    }

    std::vector<std::string> journal;
    test::LogCapture log;
};

TEST_F(ScriptedClickTest, AClickTapsTheNamedObjectOnceAtItsCentre) {
    Play(R"({"t": 0, "kind": "click", "name": "GoButton"})", 0);
    EXPECT_THAT(journal, testing::ElementsAre("GoButton.down", "GoButton.up", "GoButton.click"));
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
    // GoButton's centre: 200 + 0 across and 150 + 50 up.
    EXPECT_EQ(GetWorld().GetPointer().Position(), glm::vec2(200, 200));
}

TEST_F(ScriptedClickTest, AHeldPointerIsLetGoBeforeTheTap) {
    // Holds and drags the pointer on the pad. The journal is then cleared, so the check below sees
    // just what the script causes.
    Press({100, 50});
    MoveTo({150, 60});
    journal.clear();
    Play(R"({"t": 0, "kind": "click", "name": "GoButton"})", 0);
    // The pad gets its release and the end of its drag but no click, and both come before GoButton
    // is pressed.
    EXPECT_THAT(journal,
                testing::ElementsAre("Pad.up", "Pad.endDrag", "GoButton.down", "GoButton.up", "GoButton.click"));
}

TEST_F(ScriptedClickTest, ANameNotOnScreenIsOneWarningAndTheScriptGoesOn) {
    Play(R"({"t": 0, "kind": "click", "name": "NoSuchButton"}
{"t": 0, "kind": "click", "name": "ContinueButton"}
{"t": 0, "kind": "click", "name": "CloseButton"}
{"t": 0, "kind": "click", "name": "OffButton"}
{"t": 0, "kind": "pointer", "action": "press", "x": 200, "y": 200}
)",
         0);
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                testing::ElementsAre("Cannot click 'NoSuchButton': there is no such object",
                                     "Cannot click 'ContinueButton': 'Dim' covers its centre",
                                     "Cannot click 'CloseButton': it is not active",
                                     "Cannot click 'OffButton': its centre (460, 150) lies outside the screen"));
    EXPECT_THAT(journal, testing::ElementsAre("GoButton.down")) << "the line after them still plays";
}

TEST(ScriptedInputFile, AMalformedLineIsOneErrorNamingTheFileAndTheLine) {
    struct Case {
        const char* Line;
        const char* Problem;
    };
    // Some rows fix which problem is reported: with "dwon" in place of "down", the unknown member
    // is named and not the missing one. The number 1e300 fits a double but not a float, and is
    // refused by range like -1000001, which is one past the limit.
    const Case cases[] = {
        {"t: 1", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {R"({"kind": "key", "key": "w", "down": true})", "\"t\" is missing"},
        {R"({"t": "soon", "kind": "key", "key": "w", "down": true})", "\"t\" must be a number"},
        {R"({"t": -1, "kind": "key", "key": "w", "down": true})", "\"t\" must not be negative"},
        {R"({"t": 1, "kind": "mouse"})",
         "\"kind\" must be \"key\", \"pointer\", \"stick\" or \"click\", not \"mouse\""},
        {R"({"t": 1, "kind": "key", "key": "ww", "down": true})", "\"key\" names no key: \"ww\""},
        {R"({"t": 1, "kind": "key", "key": "w"})", "\"down\" is missing"},
        {R"({"t": 1, "kind": "key", "key": "w", "down": 1})", "\"down\" must be true or false"},
        {R"({"t": 1, "kind": "key", "key": "w", "dwon": true})", "unknown member \"dwon\""},
        {R"({"t": 1, "kind": "pointer", "action": "tap", "x": 1, "y": 2})",
         "\"action\" must be \"press\", \"move\" or \"release\", not \"tap\""},
        {R"({"t": 1, "kind": "pointer", "action": "press", "x": 1})", "\"y\" is missing"},
        {R"({"t": 1, "kind": "pointer", "action": "press", "x": 1e300, "y": 2})",
         "the pointer's \"x\" and \"y\" must lie within -1000000..1000000"},
        {R"({"t": 1, "kind": "pointer", "action": "move", "x": 1, "y": -1000001})",
         "the pointer's \"x\" and \"y\" must lie within -1000000..1000000"},
        {R"({"t": 1, "kind": "stick", "x": 1.5, "y": 0})",
         "the stick's \"x\" and \"y\" must lie within -1..1"},
        {R"({"t": 1, "kind": "stick", "x": 0, "y": -1e300})",
         "the stick's \"x\" and \"y\" must lie within -1..1"},
        {R"({"t": 1, "kind": "click"})", "\"name\" is missing"},
        {R"({"t": 1, "kind": "click", "name": 3})", "\"name\" must be a text"},
        {R"({"t": 1, "kind": "click", "name": ""})", "\"name\" must name a UI object"},
        {R"({"t": 1, "kind": "click", "name": "GoButton", "x": 1})", "unknown member \"x\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        try {
            // A good line goes first, so the message has to count lines from 1 to arrive at 2.
            FromText(std::string(R"({"t": 0, "kind": "stick", "x": 0, "y": 0})") + "\n" + c.Line + "\n");
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), std::string("play.jsonl:2: ") + c.Problem);
        }
    }
}

TEST(ScriptedInputFile, AMissingFileIsNamed) {
    // The inner catch checks the text and the outer macro the type. The exception is thrown on
    // again because EXPECT_THROW would otherwise see none.
    EXPECT_THROW(
        {
            try {
                ScriptedInput::Load("/nonexistent/play.jsonl");
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "cannot read the input script '/nonexistent/play.jsonl'");
                throw;
            }
        },
        std::runtime_error);
}

// A script is read up to its limit and no further: a file of gigabytes (sparse here), an endless device
// or a pipe that never ends is refused before it fills memory; a pipe of a small script is read.
TEST(ScriptedInputFile, AScriptPastItsLimitIsRefusedBeforeItIsReadWhole) {
    test::TempFolder folder;
    std::ofstream(folder / "huge.jsonl").close();
    // One GiB by its size, with no data written.
    std::filesystem::resize_file(folder / "huge.jsonl", uint64_t{1} << 30);
    // Exactly at the limit, which is still allowed. Empty lines hold no events, so nothing remains
    // to play.
    std::ofstream(folder / "limit.jsonl") << std::string(ScriptedInput::MaxFileSize, '\n');
    // /dev/zero has no end and no useful size to ask for, so the limit has to hold for the bytes
    // read and not just for a reported file size.
    for (const std::filesystem::path& file : {folder / "huge.jsonl", std::filesystem::path("/dev/zero")}) {
        EXPECT_THAT([&] { ScriptedInput::Load(file); },
                    testing::ThrowsMessage<std::runtime_error>("the input script '" + file.string() +
                                                               "' is larger than 4 MiB, the limit for a script"));
    }
    EXPECT_EQ(ScriptedInput::Load(folder / "limit.jsonl").Remaining(), 0u);
}

}  // namespace
}  // namespace tb::app

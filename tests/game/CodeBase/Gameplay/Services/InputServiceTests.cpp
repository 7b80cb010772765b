/*
 * Feeds key and stick states into an input system, runs frames, and reads back what the input
 * service makes of them: a move vector, an under-control flag and an exit event. The service takes
 * its bindings from a controls file and must be initialised before it is read. A press or stick
 * value set by a test shows in the service after the next frame, so tests change input, step, then
 * check.
 */
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "CodeBase/Gameplay/Services/InputService.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"

using testing::ElementsAre;

namespace Pomrel::Gameplay::Services {
namespace {

using tb::Key;

// The bindings come from the content directory, not from the test, so editing that file can change
// the results here.
const std::filesystem::path kControlsFile =
    std::filesystem::path(TINTBALL_CONTENT_DIR) / "input" / "controls.json";

class InputServiceTest : public testing::Test {
protected:
    // The closing step runs one frame with nothing held, so every test starts from rest with the
    // exit counter already subscribed.
    void SetUp() override {
        service.Initialize();
        service.ExitButtonPressed.Subscribe([this] { ++exits; });
        Step();
    }
    void Step() { runner.Step(); }
    void WriteStick(glm::vec2 value) { input.WriteValue("<Joystick>/stick", value); }

    tb::World world;
    tb::input::InputSystem& input = world.AddSubsystem<tb::input::InputSystem>(world.GetKeyboard());
    tb::Keyboard& keys = world.GetKeyboard();
    tb::app::HeadlessRunner runner{world};
    // Built after the input system it refers to, so it must stay below it.
    InputService service{input, tb::ContentRoot(TINTBALL_CONTENT_DIR), kControlsFile};
    int exits = 0;
};

void ExpectMove(const InputService& service, glm::vec2 expected, const std::string& label) {
    EXPECT_NEAR(service.Move().x, expected.x, 1e-4f) << label;
    EXPECT_NEAR(service.Move().y, expected.y, 1e-4f) << label;
}

// Move and IsUnderControl throw until Initialize has run, while the exit event can be raised
// without any subscriber.
TEST(InputServiceBeforeInitialize, ReadingFailsClearly) {
    tb::Keyboard keys;
    tb::input::InputSystem input(keys);
    InputService service(input, tb::ContentRoot(TINTBALL_CONTENT_DIR), kControlsFile);
    EXPECT_THROW(service.Move(), std::logic_error);
    EXPECT_THROW(service.IsUnderControl(), std::logic_error);
    service.ExitButtonPressed.Invoke();  // the initial empty handler: raising is always safe
}

TEST_F(InputServiceTest, NothingPressedIsRestAndNotUnderControl) {
    EXPECT_EQ(service.Move(), glm::vec2(0, 0));
    EXPECT_FALSE(service.IsUnderControl());
}

TEST_F(InputServiceTest, KeysGiveTheMoveVector) {
    // One over the square root of two: a diagonal has length 1, the same as a single key.
    constexpr float d = 0.70710678f;
    struct Case {
        const char* Label;
        std::initializer_list<Key> Held;
        glm::vec2 Move;
        bool UnderControl;
    };
    // Opposite keys cancel. W+S counts as no control although two keys are down, and adding D
    // leaves just (1, 0).
    const Case cases[] = {
        {"W", {Key::W}, {0, 1}, true},
        {"A", {Key::A}, {-1, 0}, true},
        {"W+D", {Key::W, Key::D}, {d, d}, true},
        {"S+A", {Key::S, Key::A}, {-d, -d}, true},
        {"W+S", {Key::W, Key::S}, {0, 0}, false},
        {"W+S+D", {Key::W, Key::S, Key::D}, {1, 0}, true},
    };
    for (const Case& c : cases) {
        for (Key key : c.Held) keys.Press(key);
        Step();
        ExpectMove(service, c.Move, c.Label);
        EXPECT_EQ(service.IsUnderControl(), c.UnderControl) << c.Label;
        for (Key key : c.Held) keys.Release(key);
        // The frame after the release brings the service back to rest, so held keys do not leak
        // into the next case.
        Step();
        EXPECT_FALSE(service.IsUnderControl()) << c.Label;
    }
}

TEST_F(InputServiceTest, UnderControlFromTheFirstActuationToTheFrameTheLastControlRests) {
    WriteStick({0.3f, 0.4f});
    Step();
    EXPECT_EQ(service.Move(), glm::vec2(0.3f, 0.4f));  // as written: no dead zone, no scaling
    EXPECT_TRUE(service.IsUnderControl());

    // The key's length of 1 beats the stick's 0.5, the length of (0.3, 0.4), and replaces it
    // rather than adding to it.
    keys.Press(Key::D);
    Step();
    ExpectMove(service, {1, 0}, "the stronger key drives");
    // The stick rests while D is still held, so control must last until the key goes too.
    WriteStick({0, 0});
    Step();
    EXPECT_TRUE(service.IsUnderControl());
    keys.Release(Key::D);
    Step();
    EXPECT_FALSE(service.IsUnderControl());
    EXPECT_EQ(service.Move(), glm::vec2(0, 0));

    keys.Press(Key::S);
    Step();
    EXPECT_TRUE(service.IsUnderControl());
}

TEST_F(InputServiceTest, EachExitKeyRaisesOncePerPressAndHoldingDoesNotRepeat) {
    for (Key key : {Key::Escape, Key::Back}) {
        exits = 0;
        keys.Press(key);
        Step();
        EXPECT_EQ(exits, 1) << tb::KeyName(key);
        // Five more frames with the key down, and then its release, must leave the count at 1.
        runner.Run(5);
        keys.Release(key);
        Step();
        EXPECT_EQ(exits, 1) << tb::KeyName(key);
        // Press and release both fall between two frames, so looking only at which keys are down
        // at the step would miss this one.
        keys.Press(key);
        keys.Release(key);  // a press shorter than a frame
        Step();
        EXPECT_EQ(exits, 2) << tb::KeyName(key);
    }
}

TEST_F(InputServiceTest, ExitHandlersRunInSubscriptionOrderUntilUnsubscribed) {
    std::vector<std::string> calls;
    auto first = service.ExitButtonPressed.Subscribe([&] { calls.push_back("first"); });
    service.ExitButtonPressed.Subscribe([&] { calls.push_back("second"); });
    keys.Press(Key::Escape);
    Step();
    // The value returned by Subscribe picks out the handler to remove; the second one stays and
    // answers the next press alone.
    service.ExitButtonPressed.Unsubscribe(first);
    // Holding does not repeat the event, so the key must be seen released before it can fire
    // again.
    keys.Release(Key::Escape);
    Step();
    keys.Press(Key::Escape);
    Step();
    EXPECT_THAT(calls, ElementsAre("first", "second", "second"));
}

TEST_F(InputServiceTest, NothingButTheExitKeysFiresExit) {
    // The ninth binding has an empty path: if it bound anything, one of these would fire it.
    for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
        Key key = static_cast<Key>(i);
        // The keys stay down together, so one run of frames covers them all along with the stick.
        if (key != Key::Escape && key != Key::Back) keys.Press(key);
    }
    WriteStick({1, 0});
    runner.Run(3);
    EXPECT_EQ(exits, 0);
}

TEST(InputServiceInAContainer, TheScopeCreatesAndInitialisesItAsAnEntryPoint) {
    tb::World world;
    auto& input = world.AddSubsystem<tb::input::InputSystem>(world.GetKeyboard());
    std::filesystem::path controlsFile = kControlsFile;
    tb::ContentRoot content(TINTBALL_CONTENT_DIR);
    tb::di::ContainerBuilder builder;
    builder.RegisterInstance(input);
    builder.RegisterEntryPoint<InputService>().WithParameter(content).WithParameter(controlsFile);
    // Initialize is never called here. Move would throw without it, so the value read at the end
    // shows that the scope did it.
    auto scope = builder.Build();
    InputService& service = scope->Resolve<InputService>();
    world.GetKeyboard().Press(Key::W);
    world.Frame(1.0f / 60);
    EXPECT_EQ(service.Move(), glm::vec2(0, 1));
}

}  // namespace
}  // namespace Pomrel::Gameplay::Services

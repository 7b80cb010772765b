/*
 * Opens and closes the exit window through real key presses: the keyboard feeds the input service,
 * whose exit event the window answers by showing itself. Continue hides it and Exit asks the
 * application to quit. The service must be initialised and handed to the window before any key is
 * tapped.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "CodeBase/Gameplay/Services/InputService.h"
#include "CodeBase/UI/ExitWindow.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/World.h"

namespace Pomrel::UI {
namespace {

class ExitWindowTest : public testing::Test {
protected:
    ExitWindowTest() {
        service.Initialize();
        window.Construct(service);
        // Tests start with the window hidden, yet it must still hear the exit event, or no key
        // could open it.
        window.GetGameObject().SetActive(false);
    }
    // The frame after the release matters: the service raises exit once per press, so a key still
    // held would not count again.
    void Tap(tb::Key key) {
        world.GetKeyboard().Press(key);
        runner.Step();
        world.GetKeyboard().Release(key);
        runner.Step();
    }
    bool Open() const { return window.GetGameObject().ActiveSelf(); }

    tb::World world;
    tb::input::InputSystem& input = world.AddSubsystem<tb::input::InputSystem>(world.GetKeyboard());
    tb::app::HeadlessRunner runner{world};
    Gameplay::Services::InputService service{input, tb::ContentRoot(TINTBALL_CONTENT_DIR),
                                             std::filesystem::path(TINTBALL_CONTENT_DIR) / "input" / "controls.json"};
    ExitWindow& window = world.GetScene().CreateObject("ExitWindow").AddComponent<ExitWindow>();
};

TEST_F(ExitWindowTest, TheExitKeysOpenItAgainAndAgainUntilContinueOrExit) {
    Tap(tb::Key::Back);
    EXPECT_TRUE(Open());
    Tap(tb::Key::Escape);
    EXPECT_TRUE(Open()) << "pressed again, it stays open";
    window.Continue();
    EXPECT_FALSE(Open());
    Tap(tb::Key::Escape);
    EXPECT_TRUE(Open());
    // Opening and continuing alone must not ask to quit; only Exit does.
    EXPECT_FALSE(world.GetApplication().QuitRequested());
    window.Exit();
    EXPECT_TRUE(world.GetApplication().QuitRequested());
}

// The input service outlives scenes: a press after the window is gone reaches nothing.
TEST_F(ExitWindowTest, AnExitPressAfterTheWindowIsGoneDoesNothing) {
    world.GetScene().Destroy(window.GetGameObject());
    runner.Step();
    Tap(tb::Key::Escape);
    // The tap must neither reach the destroyed window nor bring one back under its name.
    EXPECT_EQ(world.GetScene().Find("ExitWindow"), nullptr);
}

}  // namespace
}  // namespace Pomrel::UI

/*
 * Checks the typed wrapper around the game's input action set: what the shipped JSON holds, how
 * construction fails on an incomplete set, how receivers are subscribed and dropped, and how calls
 * are forwarded until disposal. Key presses go from a Keyboard through the InputSystem to a
 * Receiver, which records each callback as text. The tests that tap keys enable the controls
 * first, then compare the recorded calls in order.
 */
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "CodeBase/Game/Input/Controls.h"
#include "engine/core/Keyboard.h"
#include "engine/input/NotFoundError.h"
#include "engine/core/ContentRoot.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace Pomrel::Game {
namespace {

using tb::Key;
using tb::input::CallbackContext;
using tb::input::InputActionAsset;
using tb::input::InputActionPhase;

const std::filesystem::path kControlsFile =
    std::filesystem::path(TINTBALL_CONTENT_DIR) / "input" / "controls.json";

class ControlsTest : public testing::Test {
protected:
    Controls Shipped() { return Controls(InputActionAsset::Load(system, tb::ContentRoot(TINTBALL_CONTENT_DIR), kControlsFile)); }
    // Press and release get a frame each, so one tap of a bound key yields three callbacks:
    // started, performed and canceled.
    void Tap(Key key) {
        keys.Press(key);
        Frame();
        keys.Release(key);
        Frame();
    }
    // The keyboard's frame begins before the input system handles input; key changes are made
    // before this call.
    void Frame() {
        keys.BeginFrame();
        system.OnInput();
    }

    // Declared before the input system, which is built on it and must be destroyed first.
    tb::Keyboard keys;
    tb::input::InputSystem system{keys};
};

// A phase other than Started or Performed comes out as "canceled", so an unexpected phase would
// also read that way.
std::string PhaseName(InputActionPhase phase) {
    return phase == InputActionPhase::Started     ? "started"
           : phase == InputActionPhase::Performed ? "performed"
                                                  : "canceled";
}

struct Receiver : Controls::ISphereActions {
    void OnMove(const CallbackContext& context) override {
        Calls.push_back("move " + PhaseName(context.Phase()));
    }
    void OnExit(const CallbackContext& context) override {
        Calls.push_back("exit " + PhaseName(context.Phase()));
    }
    std::vector<std::string> Calls;
};

TEST_F(ControlsTest, TheShippedDescriptionIsTheGamesActionSet) {
    Controls controls = Shipped();
    EXPECT_EQ(controls.Asset().Name(), "Controls");
    EXPECT_EQ(controls.Asset().Maps().size(), 1u);
    EXPECT_THAT(controls.ControlSchemes(), IsEmpty());

    tb::input::InputAction& move = controls.Sphere().Move();
    tb::input::InputAction& exit = controls.Sphere().Exit();
    EXPECT_EQ(move.Type(), tb::input::InputActionType::Value);
    EXPECT_EQ(move.ExpectedControlType(), "Vector2");
    EXPECT_TRUE(move.InitialStateCheck());
    EXPECT_EQ(exit.Type(), tb::input::InputActionType::Button);
    EXPECT_EQ(exit.ExpectedControlType(), "Button");
    EXPECT_FALSE(exit.InitialStateCheck());

    std::vector<std::string> bindings;
    // A set drops duplicates, so its size proves uniqueness: 1 map, 2 actions and 9 bindings make
    // the 12 expected below.
    std::set<std::string> ids{controls.Sphere().Get().Id(), move.Id(), exit.Id()};
    for (const tb::input::InputBinding& b : controls.Bindings()) {
        const char* kind = b.IsComposite ? "composite" : b.IsPartOfComposite ? "part" : "plain";
        // An unnamed binding leaves a trailing space, as in "Exit <Keyboard>/escape plain ". The
        // last expected entry has an empty path too, hence its two spaces in a row.
        bindings.push_back(b.Action + " " + b.Path + " " + kind + " " + b.Name);
        ids.insert(b.Id);
    }
    EXPECT_THAT(bindings, ElementsAre("Move <Joystick>/stick plain ", "Move 2DVector composite WASD",
                                      "Move <Keyboard>/w part up", "Move <Keyboard>/s part down",
                                      "Move <Keyboard>/a part left", "Move <Keyboard>/d part right",
                                      "Exit <Keyboard>/{Back} plain ", "Exit <Keyboard>/escape plain ",
                                      "Exit  plain "));
    EXPECT_EQ(ids.size(), 12u);  // every identifier unique
    // One empty identifier would still count as unique, so it is ruled out separately.
    EXPECT_FALSE(ids.contains(""));
}

TEST_F(ControlsTest, AMissingMapOrActionStopsConstructionNamingIt) {
    struct Case {
        const char* Json;
        const char* Message;
    };
    // The cases lack the map, the Move action and the Exit action in turn; each has what the
    // lookup before it needs, so the error names the intended part.
    const Case cases[] = {
        {R"({"name": "Controls", "maps": [{"name": "Ball"}]})",
         "no action map \"Sphere\" in action set \"Controls\""},
        {R"({"name": "Controls", "maps": [{"name": "Sphere", "actions": [{"name": "Exit", "type": "Button"}]}]})",
         "no action \"Move\" in action map \"Sphere\""},
        {R"({"name": "Controls", "maps": [{"name": "Sphere", "actions": [{"name": "Move", "type": "Value"}]}]})",
         "no action \"Exit\" in action map \"Sphere\""},
    };
    for (const Case& c : cases) {
        try {
            Controls controls(InputActionAsset::FromJson(system, c.Json));
            // Reached only if construction did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << "constructed from " << c.Json;
        } catch (const tb::input::NotFoundError& error) {
            EXPECT_STREQ(error.what(), c.Message);
        }
    }
}

TEST_F(ControlsTest, AddCallbacksSubscribesBothActionsOnceAndIgnoresNull) {
    Controls controls = Shipped();
    controls.Enable();
    Receiver receiver;
    controls.Sphere().AddCallbacks(&receiver);
    // Adding the same receiver again must change nothing: two taps give six calls, not twelve.
    controls.Sphere().AddCallbacks(&receiver);
    controls.Sphere().AddCallbacks(nullptr);
    Tap(Key::W);
    Tap(Key::Escape);
    EXPECT_THAT(receiver.Calls, ElementsAre("move started", "move performed", "move canceled", "exit started",
                                            "exit performed", "exit canceled"));
}

TEST_F(ControlsTest, RemoveAndSetCallbacksUnsubscribeOnlyTheReceiversTheyDrop) {
    Controls controls = Shipped();
    controls.Enable();
    Receiver a, b, c, stranger;
    controls.Sphere().AddCallbacks(&a);
    controls.Sphere().AddCallbacks(&b);
    controls.Sphere().RemoveCallbacks(&a);
    // Removing a receiver twice, or one that was never added, must leave the subscription of b
    // alone.
    controls.Sphere().RemoveCallbacks(&a);
    controls.Sphere().RemoveCallbacks(&stranger);
    Tap(Key::Back);
    EXPECT_THAT(a.Calls, IsEmpty());
    EXPECT_EQ(b.Calls.size(), 3u);

    // With a added back, SetCallbacks has two receivers to drop, a and b. Their counts of 0 and 3
    // must then stay as they were.
    controls.Sphere().AddCallbacks(&a);
    controls.Sphere().SetCallbacks(&c);
    Tap(Key::D);
    EXPECT_THAT(a.Calls, IsEmpty());
    EXPECT_EQ(b.Calls.size(), 3u);
    EXPECT_THAT(c.Calls, ElementsAre("move started", "move performed", "move canceled"));

    // Setting null drops c and subscribes nobody, so the next tap adds nothing to its three calls.
    controls.Sphere().SetCallbacks(nullptr);
    Tap(Key::D);
    EXPECT_EQ(c.Calls.size(), 3u);
}

TEST_F(ControlsTest, ForwardsToTheOwnedSetAndRefusesUseAfterDispose) {
    Controls controls = Shipped();
    EXPECT_EQ(&controls.Sphere().Get(), controls.Asset().FindActionMap("Sphere"));
    EXPECT_EQ(controls.FindAction("Exit"), &controls.Sphere().Exit());
    // The true argument asks for an exception when the action is not found.
    EXPECT_THROW(controls.FindAction("Jump", true), tb::input::NotFoundError);
    EXPECT_TRUE(controls.Contains(controls.Sphere().Move()));
    std::vector<std::string> names;
    for (const tb::input::InputAction* action : controls) names.push_back(action->Name());
    EXPECT_THAT(names, ElementsAre("Move", "Exit"));
    tb::input::InputAction* found = nullptr;
    // The index is zero-based over the bindings of the whole set: Move takes 0 to 5, {Back} is 6
    // and escape is 7. The owning action comes back through found.
    EXPECT_EQ(controls.FindBinding({.Path = "<Keyboard>/escape"}, found), 7);
    EXPECT_EQ(found, &controls.Sphere().Exit());

    EXPECT_FALSE(controls.Sphere().Enabled());
    controls.Enable();
    EXPECT_TRUE(controls.Sphere().Enabled());
    // Disabling the map must reach its actions, so Exit is asked rather than the map.
    controls.Sphere().Disable();
    EXPECT_FALSE(controls.Sphere().Exit().Enabled());

    controls.Dispose();
    // The wrapper can still be called after Dispose, but access to its actions must throw.
    EXPECT_THROW(controls.Sphere().Move(), std::logic_error);
    EXPECT_THROW(controls.Enable(), std::logic_error);
}

}  // namespace
}  // namespace Pomrel::Game

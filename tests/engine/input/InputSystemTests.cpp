/*
 * Tests of looking up controls by path, writing to the stick, the moment in a frame when actions
 * are evaluated, and a set that outlives its system. The first two tests ask the fixture's system
 * directly. The other two build their own objects, because one needs a whole world with a frame
 * loop and the other destroys the system halfway.
 */
#include <optional>

#include <gtest/gtest.h>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/input/KeyControl.h"
#include "engine/input/NotFoundError.h"
#include "engine/input/StickControl.h"
#include "tests/engine/input/InputFixture.h"

namespace tb::input::test {
namespace {

using InputSystemTest = InputFixture;

TEST_F(InputSystemTest, ControlPathsNameKeysUsagesAndTheStick) {
    struct Case {
        const char* Path;
        std::optional<Key> ExpectedKey;  // nullopt with IsStick false: binds nothing
        bool IsStick = false;
    };
    const Case cases[] = {
        {"<Keyboard>/w", Key::W},
        {"<Keyboard>/escape", Key::Escape},
        {"<Keyboard>/{Back}", Key::Back},
        {"<Joystick>/stick", std::nullopt, true},
        {"", std::nullopt},
        {"<Keyboard>/nope", std::nullopt},
        {"<Keyboard>/{Cancel}", std::nullopt},
        {"<Gamepad>/leftStick", std::nullopt},
        {"Keyboard/w", std::nullopt},
        {"<Keyboard>", std::nullopt},
    };
    for (const Case& c : cases) {
        InputControl* control = system.FindControl(c.Path);
        // Casting a null pointer gives null again, so a path that finds nothing needs no case of
        // its own here.
        auto* key = dynamic_cast<KeyControl*>(control);
        EXPECT_EQ(key ? std::optional(key->GetKey()) : std::nullopt, c.ExpectedKey) << c.Path;
        EXPECT_EQ(dynamic_cast<StickControl*>(control) != nullptr, c.IsStick) << c.Path;
        // A control of some third kind would slip through the two checks above; this one demands
        // null exactly when the case names neither a key nor the stick.
        EXPECT_EQ(control == nullptr, !c.ExpectedKey && !c.IsStick) << c.Path;
    }
}

TEST_F(InputSystemTest, TheStickKeepsWhatIsWrittenAndOnlyItIsWritable) {
    system.WriteValue("<Joystick>/stick", {0.3f, 0.4f});
    EXPECT_EQ(system.FindControl("<Joystick>/stick")->ReadValue(), glm::vec2(0.3f, 0.4f));
    // The key can be found by this path, yet writing to it fails with the same error type as a
    // path that names nothing.
    EXPECT_THROW(system.WriteValue("<Keyboard>/w", {1, 0}), NotFoundError);
    try {
        system.WriteValue("<Joystick>/knob", {1, 0});
        // Reached only when the write does not throw. The try block stands in for EXPECT_THROW
        // because the message is compared too.
        FAIL() << "no error";
    } catch (const NotFoundError& error) {
        EXPECT_STREQ(error.what(), "no writable 2D control at \"<Joystick>/knob\"");
    }
}

// Physics-step code polls actions: the frame's key events must be evaluated before the fixed steps.
TEST(InputSystemInTheFrameLoop, ActionsAreEvaluatedBeforeTheFixedSteps) {
    struct Poller : Component {
        InputAction* Action = nullptr;
        // A start value that neither check below expects, so a FixedUpdate that never ran cannot
        // pass for a centred stick.
        glm::vec2 Seen{-9};
        void FixedUpdate() override { Seen = Action->ReadVector2(); }
    };
    World world;
    auto& system = world.AddSubsystem<InputSystem>(world.GetKeyboard());
    auto asset = InputActionAsset::FromJson(system, kDescription);
    asset->Enable();
    auto& poller = world.GetScene().CreateObject("Poller").AddComponent<Poller>();
    poller.Action = asset->FindAction("Move");
    world.GetTime().SetFixedDeltaTime(0.01f);
    // A frame of 0.02 has room for two fixed steps of 0.01, so the poller gets its turn within a
    // frame.
    app::HeadlessRunner runner(world, 0.02f);
    runner.Step();
    EXPECT_EQ(poller.Seen, glm::vec2(0));
    world.GetKeyboard().Press(Key::A);
    runner.Step();
    // Were the actions evaluated after the fixed steps, the poller would still have seen (0, 0) in
    // this frame.
    EXPECT_EQ(poller.Seen, glm::vec2(-1, 0));
}

TEST(InputSystemLifetime, ASetMayOutliveItsSystem) {
    Keyboard keys;
    auto system = std::make_unique<InputSystem>(keys);
    auto asset = InputActionAsset::FromJson(*system, kDescription);
    asset->Enable();
    // The set is still enabled at this point, so the system goes away while the set is in use.
    system.reset();
    EXPECT_EQ(asset->FindControl("<Keyboard>/w"), nullptr);
    asset.reset();  // must not reach the destroyed system
}

}  // namespace
}  // namespace tb::input::test

/*
 * Feeds hand-built SDL events to the input code and reads the outcome from the World's keyboard
 * and pointer. Each fixture helper fills in one event and passes it to Handle at once, while the
 * tests look at the result after Frame() has stepped the world, so events sent before the same
 * Frame() share a frame. The key map is tested apart, as a plain lookup without a world.
 */
#include <gtest/gtest.h>

#include "engine/app/sdl/SdlInput.h"
#include "engine/app/sdl/SdlKeyMap.h"
#include "engine/core/World.h"

namespace tb::app::sdl {
namespace {

TEST(SdlKeyMap, KeysGoByTheirPlaceOnTheKeyboard) {
    struct Case {
        SDL_Scancode Scancode;
        // Empty when the map has no key for the scancode, as with F1 and the keypad's 1.
        std::optional<Key> Expected;
    };
    const Case cases[] = {
        {SDL_SCANCODE_W, Key::W},          {SDL_SCANCODE_A, Key::A},         {SDL_SCANCODE_S, Key::S},
        {SDL_SCANCODE_D, Key::D},          {SDL_SCANCODE_Z, Key::Z},         {SDL_SCANCODE_1, Key::Digit1},
        {SDL_SCANCODE_9, Key::Digit9},     {SDL_SCANCODE_0, Key::Digit0},    {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_AC_BACK, Key::Back}, {SDL_SCANCODE_RETURN, Key::Enter}, {SDL_SCANCODE_KP_ENTER, Key::Enter},
        {SDL_SCANCODE_SPACE, Key::Space},  {SDL_SCANCODE_LSHIFT, Key::LeftShift}, {SDL_SCANCODE_RCTRL, Key::RightCtrl},
        {SDL_SCANCODE_UP, Key::Up},        {SDL_SCANCODE_LEFT, Key::Left},   {SDL_SCANCODE_F1, std::nullopt},
        {SDL_SCANCODE_KP_1, std::nullopt},
    };
    for (const Case& c : cases) {
        // Names the key in a failure, since every case is checked by the same line.
        SCOPED_TRACE(SDL_GetScancodeName(c.Scancode));
        EXPECT_EQ(SdlKeyMap::FromScancode(c.Scancode), c.Expected);
    }
}

// A 270 x 480 window on a screen of twice the density: frames of 540 x 960 pixels.
class SdlInputTest : public testing::Test {
protected:
    SdlInputTest() { input.SetSizes({270, 480}, {540, 960}); }

    // In the tests this name hides the type Key, yet Key::Escape still compiles: a name before ::
    // is looked up among types and namespaces only.
    void Key(Uint32 type, SDL_Scancode scancode, bool repeat = false) {
        SDL_Event e{};
        e.key.type = type;
        e.key.repeat = repeat;
        e.key.keysym.scancode = scancode;
        input.Handle(e);
    }
    void Button(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.button.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        input.Handle(e);
    }
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.tfinger.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input.Handle(e);
    }
    // The reference is to the world's own pointer, so a test can keep it and read new values after
    // later frames.
    Pointer& Frame() {
        world.Frame(1.0f / 60);
        return world.GetPointer();
    }

    World world;
    // Has to follow world, because members are built in order of declaration.
    SdlInput input{world};
};

TEST_F(SdlInputTest, KeyPressesAndReleasesWithoutRepeats) {
    Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    Key(SDL_KEYDOWN, SDL_SCANCODE_F1);
    Frame();
    EXPECT_TRUE(world.GetKeyboard().GetKeyDown(Key::Escape));
    // The release and the repeat fall in one frame; a repeat taken as a press would leave the key
    // held.
    Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, true);  // a held key's repeat does not press it again
    Frame();
    EXPECT_FALSE(world.GetKeyboard().GetKey(Key::Escape));
    EXPECT_TRUE(world.GetKeyboard().GetKeyUp(Key::Escape));
}

TEST_F(SdlInputTest, TheMouseIsThePointerInFramePixelsFromTheBottomLeft) {
    EXPECT_EQ(input.WindowToFrame({0, 0}), glm::vec2(0, 960));
    EXPECT_EQ(input.WindowToFrame({270, 480}), glm::vec2(540, 0));
    Button(SDL_MOUSEBUTTONDOWN, 10, 20);
    Pointer& pointer = Frame();
    EXPECT_TRUE(pointer.PressedThisFrame());
    // Both axes double and y turns over: 10 x 2 = 20 and 960 - 20 x 2 = 920.
    EXPECT_EQ(pointer.Position(), glm::vec2(20, 920));
    Button(SDL_MOUSEBUTTONUP, 30, 40, 0, SDL_BUTTON_RIGHT);  // only the left button is the pointer
    Button(SDL_MOUSEBUTTONUP, 30, 40, SDL_TOUCH_MOUSEID);    // SDL's copy of a touch
    EXPECT_TRUE(Frame().Held());
    Button(SDL_MOUSEBUTTONUP, 30, 40);
    EXPECT_TRUE(Frame().ReleasedThisFrame());
}

TEST_F(SdlInputTest, TheFirstFingerDownIsThePointerUntilItLifts) {
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger is not the pointer
    Pointer& pointer = Frame();
    EXPECT_TRUE(pointer.PressedThisFrame());
    // Finger positions are fractions of the window: 0.5 x 540 = 270 and 960 - 0.25 x 960 = 720.
    EXPECT_EQ(pointer.Position(), glm::vec2(270, 720));
    Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f);
    Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f);
    Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);  // SDL's copy of the mouse
    // 0.25 x 540 = 135; the mouse's copy came last, so taking it would give x = 270.
    EXPECT_EQ(Frame().Position(), glm::vec2(135, 480));
    Finger(SDL_FINGERUP, 7, 0.25f, 0.5f);
    EXPECT_TRUE(Frame().ReleasedThisFrame());
    Finger(SDL_FINGERDOWN, 8, 1, 1);  // with the first one gone, the next finger down takes over
    EXPECT_TRUE(Frame().PressedThisFrame());
    EXPECT_EQ(pointer.Position(), glm::vec2(540, 0));
}

}  // namespace
}  // namespace tb::app::sdl

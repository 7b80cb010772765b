/*
 * Renders the on-screen joystick and its tutorial finger without the rest of the game, then checks
 * both where they are placed and what was actually drawn there. The fixture builds the controls
 * into a world with its own signal bus and save service; the test drives them with a bus signal
 * and pointer input. Each shot advances the world a frame, writes a PNG and returns the pixels,
 * which are sampled at positions taken from the live objects. The controls must receive their
 * services before they are registered and be destroyed before those services go.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "CodeBase/Game/EventBusEvents/PopupGoalGoButtonClicked.h"
#include "CodeBase/Game/SaveLoad/SaveLoadService.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/Gameplay/Tutorial/TutorialManager.h"
#include "Joystick/VirtualJoystickFloating.h"
#include "Scene/BoardPalette.h"
#include "Scene/JoystickBuilder.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/services/KeyValueStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/GpuFixture.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/support/LogCapture.h"

namespace joystick_test {
namespace {

using Pixel = std::array<uint8_t, 4>;

// Takes the weakest colour channel and ignores alpha, so only near-white scores high: pure red
// (255, 0, 0) gives 0.
int Brightness(Pixel p) { return std::min({p[0], p[1], p[2]}); }

// The game scene's touch controls alone on a phone's 540 x 960 frame over the board's background:
// their pictures go to the test output folder to be looked at.
class JoystickScreenshotTest : public tb::render::test::GpuFixture {
protected:
    JoystickScreenshotTest() : GpuFixture({540, 960}) {
        GetWorld().AddSubsystem<tb::ui::EventSystem>(GetWorld());
        GetWorld().AddSubsystem<tb::input::InputSystem>(GetWorld().GetKeyboard());
        GetWorld().AddSubsystem<tb::services::KeyValueStore>(GetWorld().GetEvents(), data.Path());
        GetWorld().GetScene().CreateObject("Camera").AddComponent<tb::render::Camera>().BackgroundColor =
            Pomrel::Scene::BoardPalette::Background;
        root = &GetWorld().GetScene().CreatePending("Joystick");
        controls = Pomrel::Scene::JoystickBuilder::Build(*root);
        controls.Joystick->Construct(bus);
        controls.Tutorial->Construct(saves, bus);
        GetWorld().GetScene().Register(*root);
        saves.LoadProgress();
    }
    // The controls go while the services they hold are still here.
    ~JoystickScreenshotTest() override {
        GetWorld().GetScene().Destroy(*root);
        // Carries out the destruction now, since no later frame will; the bus and saves are
        // destroyed as soon as this body ends.
        GetWorld().GetScene().FlushDestroyed();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) GetWorld().Frame(1.0f / 60.0f);
    }
    std::vector<uint8_t> Shoot(const char* file) {
        // Lets input or signals given just before the call take effect in the picture.
        Frames(1);
        Render().CapturePng(std::filesystem::path(TINTBALL_TEST_OUTPUT_DIR) / file);
        return Device().ReadFrame();
    }
    // The pixel at a screen point, counted from the bottom-left as the pointer is.
    Pixel At(const std::vector<uint8_t>& frame, glm::vec2 point) {
        // Frame rows count from the top, so y is flipped within the 960 rows: y = 240 reads row
        // 719.
        return FramePixel(frame, static_cast<int>(point.x), 959 - static_cast<int>(point.y));
    }
    glm::vec2 Centre(const tb::ui::RectTransform& rect) { return rect.ScreenRect().Center(); }

    tb::test::LogCapture log;
    tb::test::TempFolder data;
    Pomrel::Game::SignalBus bus;
    Pomrel::Game::SaveLoadService saves;
    tb::GameObject* root = nullptr;
    Pomrel::Scene::JoystickBuilder::Built controls;
};

TEST_F(JoystickScreenshotTest, TheFingerPointsAtTheRestingJoystickAndTheKnobFollowsADrag) {
    tb::ui::RectTransform& ring = controls.Joystick->CenterArea();
    tb::ui::RectTransform& knob = controls.Joystick->Handle();
    glm::vec2 rest = Centre(ring);
    EXPECT_NEAR(rest.x, 270, 0.5f);
    EXPECT_NEAR(rest.y, 240, 0.5f) << "where the thumb rests: the middle of the lower half";

    // Stands in for the goal popup's button, as this scene has no popup.
    bus.Raise<Pomrel::Game::PopupGoalGoButtonClicked>();
    std::vector<uint8_t> finger = Shoot("joystick-tutorial-finger.png");
    // The finger's place is its tip: the outline lies just above it, the white fingertip just below.
    glm::vec2 tip(tb::World::Current().GetScene().Find("TutorialFinger")->GetTransform().Position());
    EXPECT_NEAR(tip.x, rest.x, 0.5f);
    EXPECT_NEAR(tip.y, rest.y, 5) << "a frame into its slide up from the knob";
    EXPECT_LT(Brightness(At(finger, tip + glm::vec2(0, 2))), 120);
    EXPECT_GT(Brightness(At(finger, tip + glm::vec2(0, -4))), 230);

    GetWorld().GetPointer().Press({300, 200});
    // The press needs a frame of its own, so that the ring moves to (300, 200) before the drag
    // starts.
    Frames(1);
    // The drag is (120, 120), about 170 pixels long, so the knob stops at the 100-pixel limit,
    // near (371, 271).
    GetWorld().GetPointer().MoveTo({420, 320});
    std::vector<uint8_t> dragged = Shoot("joystick-dragged.png");
    glm::vec2 centre = Centre(ring), held = Centre(knob);
    EXPECT_NEAR(centre.x, 300, 0.5f);
    EXPECT_NEAR(centre.y, 200, 0.5f);
    EXPECT_NEAR(glm::distance(held, centre), 100, 0.5f) << "the full range, 200 canvas units";
    EXPECT_GT(Brightness(At(dragged, held)), 200) << "the white knob";
    // Samples 50 pixels from the centre on the side opposite the knob, near (265, 165), where the
    // knob cannot cover the ring.
    EXPECT_LT(Brightness(At(dragged, centre - (held - centre) * 0.5f)), 200) << "the ring's inked middle";
    EXPECT_FALSE(tb::World::Current().GetScene().Find("TutorialFinger")->ActiveSelf());
}

}  // namespace
}  // namespace joystick_test

#pragma once

#include <filesystem>

#include "CodeBase/Game/EventBusEvents/JoystickTapSignal.h"
#include "CodeBase/Game/SignalBusModule/ISigReceiver.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/Gameplay/Services/InputService.h"
#include "Joystick/VirtualJoystickFloating.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"
#include "engine/core/ContentRoot.h"

namespace joystick_test {

// Counts the joystick taps on the bus.
class TapCounter : public Pomrel::Game::ISigReceiver<Pomrel::Game::JoystickTapSignal> {
public:
    void OnEvent(Pomrel::Game::JoystickTapSignal&) override { ++Taps; }
    const Pomrel::Game::UniqueId& Id() const override { return _id; }
    int Taps = 0;

private:
    Pomrel::Game::UniqueId _id;
};

// The 400 x 300 screen's lower half as the touch area, with a ring of 120 resting at its centre,
// (200, 75) on screen, and a knob of 50 on it; the game's input service reads the stick they feed.
// Ring and knob are not hit by the pointer, as in the game, so presses reach the touch area.
class JoystickFixture : public tb::ui::test::UiFixture {
protected:
    JoystickFixture() {
        area = &MakeTarget("Area", CanvasTransform(), {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        ring = MakeTarget("Ring", area->GetTransform(), {.Size = {120, 120}})
                   .GetComponent<tb::ui::RectTransform>();
        ring->GetGameObject().AddComponent<tb::ui::CanvasGroup>();
        knob = MakeTarget("Knob", ring->GetTransform(), {.Position = {7, 7}, .Size = {50, 50}})
                   .GetComponent<tb::ui::RectTransform>();
        for (auto* rect : {ring, knob})
            rect->GetGameObject().GetComponent<tb::ui::Image>()->SetRaycastTarget(false);
        service.Initialize();
        bus.Register<Pomrel::Game::JoystickTapSignal>(taps);
    }

    VirtualJoystick::Settings Parts() {
        return {
            .CenterArea = ring, .Handle = knob, .StickControlPath = "<Joystick>/stick", .MovementRange = 100};
    }
    VirtualJoystickFloating& Floating(bool hide, bool showFirstTime, bool centralize = true) {
        auto& joystick = area->AddComponent<VirtualJoystickFloating>(
            VirtualJoystickFloating::Settings{.Joystick = Parts(),
                                              .HideOnPointerUp = hide,
                                              .CentralizeOnPointerUp = centralize,
                                              .ShowFirstTime = showFirstTime});
        joystick.Construct(bus);
        Frames(1);
        return joystick;
    }
    VirtualJoystick& Fixed() {
        auto& joystick = area->AddComponent<VirtualJoystick>(Parts());
        Frames(1);
        return joystick;
    }

    float Opacity() const { return ring->GetGameObject().GetComponent<tb::ui::CanvasGroup>()->Alpha(); }
    glm::vec2 RingCentre() const { return ring->ScreenRect().Center(); }

    tb::input::InputSystem& input = GetWorld().AddSubsystem<tb::input::InputSystem>(GetWorld().GetKeyboard());
    Pomrel::Gameplay::Services::InputService service{
        input, tb::ContentRoot(TINTBALL_CONTENT_DIR), std::filesystem::path(TINTBALL_CONTENT_DIR) / "input" / "controls.json"};
    Pomrel::Game::SignalBus bus;
    TapCounter taps;
    tb::GameObject* area = nullptr;
    tb::ui::RectTransform* ring = nullptr;
    tb::ui::RectTransform* knob = nullptr;
};

}  // namespace joystick_test

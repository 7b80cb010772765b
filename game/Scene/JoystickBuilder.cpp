#include "Scene/JoystickBuilder.h"

#include <memory>
#include <string>

#include "CodeBase/Game/SaveLoad/ISaveLoadService.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"

#include "CodeBase/Gameplay/Tutorial/TutorialFinger.h"
#include "CodeBase/Gameplay/Tutorial/TutorialManager.h"
#include "Joystick/VirtualJoystickFloating.h"
#include "Scene/BoardPalette.h"
#include "Scene/CanvasOrder.h"
#include "Scene/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"

namespace Pomrel::Scene {
namespace {

using tb::ui::RectTransform;

// In canvas units of the 1080-wide reference: a ring about a thumb's width on a phone, and a knob whose
// centre stays on the ring at full deflection. Full speed takes a drag of about 1.2 cm on a phone, so
// that a first, small drag moves the ball gently (measured by bench/game/tb_control_bench).
constexpr float kRingSize = 420;
constexpr float kKnobSize = 190;
constexpr float kMovementRange = 200;
// The white ring in the board's ink, so that it and the white knob stand out on the pale paper.
constexpr glm::vec4 kRingTint{BoardPalette::Ink.x, BoardPalette::Ink.y, BoardPalette::Ink.z, 0.7f};
// The finger picture is 176 x 232 texels with its tip 64 in from the left and 18 down from the top.
constexpr glm::vec2 kFingerTexels{176, 232};
constexpr glm::vec2 kFingerTip{64, 232 - 18};
constexpr float kFingerScale = 1.1f;
// The hints stand under the resting joystick upright, on the margin below the board, clear of the
// finger; on its side, where there is no room below it, to its right in two lines.
constexpr glm::vec2 kHintPosition{0, -300};
constexpr glm::vec2 kHintSize{1040, 100};
constexpr glm::vec2 kSideHintPosition{560, 0};
constexpr glm::vec2 kSideHintSize{600, 200};

RectTransform& AddRect(tb::GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size,
                       glm::vec2 position = glm::vec2(0)) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

// Stretched over the lower half of the screen.
RectTransform& AddLowerHalf(tb::GameObject& object) {
    return AddRect(object, {0, 0}, {1, 0.5f}, glm::vec2(0));
}

tb::ui::Image& AddSprite(tb::GameObject& object, const tb::ui::SpriteLibrary& sprites, const char* name) {
    auto& image = object.AddComponent<tb::ui::Image>();
    image.SetSprite(sprites.Get(name));
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

VirtualJoystickFloating& AddJoystick(tb::GameObject& area, const tb::ui::SpriteLibrary& sprites) {
    AddLowerHalf(area);
    // Transparent but hit everywhere: a press anywhere in the lower half takes the joystick.
    area.AddComponent<tb::ui::Image>().SetColor(glm::vec4(1, 1, 1, 0));
    tb::GameObject& ring = area.CreateChild("JoystickRing");
    RectTransform& ringRect = AddRect(ring, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(kRingSize));
    ring.AddComponent<tb::ui::CanvasGroup>();
    AddSprite(ring, sprites, "joystick-ring").SetColor(kRingTint);
    tb::GameObject& knob = ring.CreateChild("JoystickKnob");
    RectTransform& knobRect = AddRect(knob, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(kKnobSize));
    AddSprite(knob, sprites, "joystick-knob");
    return area.AddComponent<VirtualJoystickFloating>(
        VirtualJoystickFloating::Settings{.Joystick = {.CenterArea = &ringRect,
                                                       .Handle = &knobRect,
                                                       .StickControlPath = "<Joystick>/stick",
                                                       .MovementRange = kMovementRange},
                                          .HideOnPointerUp = true,
                                          .CentralizeOnPointerUp = true,
                                          .ShowFirstTime = true});
}

tb::ui::Text& AddHint(tb::GameObject& tutorial, const char* name, std::string text) {
    tb::GameObject& object = tutorial.CreateChild(name);
    UiKit::Place(object, UiRect::Centered(kHintSize, kHintPosition), UiRect::Centered(kSideHintSize, kSideHintPosition));
    auto& hint = object.AddComponent<tb::ui::Text>();
    hint.SetRaycastTarget(false);
    hint.SetFontSize(60);
    hint.SetHorizontalAlignment(tb::ui::HorizontalAlignment::Center);
    hint.SetVerticalAlignment(tb::ui::VerticalAlignment::Middle);
    hint.SetColor(BoardPalette::Ink);
    hint.SetText(std::move(text));
    object.SetActive(false);
    return hint;
}

Gameplay::Tutorial::TutorialFinger& AddFinger(tb::GameObject& tutorial,
                                              const tb::ui::SpriteLibrary& sprites) {
    tb::GameObject& finger = tutorial.CreateChild("TutorialFinger");
    RectTransform& rect = AddRect(finger, glm::vec2(0.5f), glm::vec2(0.5f), kFingerTexels * kFingerScale);
    rect.SetPivot(kFingerTip / kFingerTexels);
    AddSprite(finger, sprites, "finger");
    tb::GameObject& flare = finger.CreateChild("Flare");
    AddRect(flare, rect.Pivot(), rect.Pivot(), glm::vec2(110));
    AddSprite(flare, sprites, "sparkle");
    flare.SetActive(false);
    finger.SetActive(false);
    return finger.AddComponent<Gameplay::Tutorial::TutorialFinger>(
        Gameplay::Tutorial::TutorialFinger::Settings{.Flare = &flare});
}

}  // namespace

JoystickBuilder::Built JoystickBuilder::Build(tb::GameObject& root) {
    UiKit::Canvas(root, CanvasOrder::Joystick);
    std::shared_ptr<tb::ui::SpriteLibrary> sprites = tb::ui::SpriteLibrary::Find();
    Built built;
    built.Joystick = &AddJoystick(root.CreateChild("JoystickTouchArea"), *sprites);

    tb::GameObject& tutorial = root.CreateChild("Tutorial");
    AddLowerHalf(tutorial);
    Gameplay::Tutorial::TutorialFinger& finger = AddFinger(tutorial, *sprites);
    tb::ui::Text& step1 = AddHint(tutorial, "TutorialText", "Drag to roll the ball!");
    tb::ui::Text& step2 = AddHint(tutorial, "TutorialTextStep2", "Great! Paint the whole shape");
    built.Tutorial = &tutorial.AddComponent<Gameplay::Tutorial::TutorialManager>(
        Gameplay::Tutorial::TutorialManager::Settings{.Finger = &finger,
                                                      .TutorialText = &step1,
                                                      .TutorialTextStep2 = &step2,
                                                      .FloatingJoystick = built.Joystick});
    return built;
}

}  // namespace Pomrel::Scene

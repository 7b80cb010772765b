/*
 * Lays out the settings popup from two constant tables, the switch rows and the credit lines, and
 * wires its buttons. A row's image is also its button, and the Toggle added to it reports changes
 * through StateChangedEvent. Two listeners hang on that event: ToggleAction, which holds the
 * icon's two sprites, and the action BindAction picks for the row's type. Build runs once over the
 * shell that UiKit makes, fills its body, wires the close button and returns the view with the
 * root already inactive.
 */
#include "Scene/SettingsBuilder.h"

#include <string>

#include "CodeBase/Catalogs/SoundCatalog.h"
#include "CodeBase/Game/AudioService.h"
#include "CodeBase/Game/GeneralAudioSource.h"
#include "CodeBase/Game/HapticPlayer.h"
#include "CodeBase/Game/SaveLoad/ISaveLoadService.h"
#include "CodeBase/UI/Popups/PopupManager.h"

#include "CodeBase/UI/ButtonClickSound.h"
#include "CodeBase/UI/DisableAudioChannelAction.h"
#include "CodeBase/UI/DisableVibrationAction.h"
#include "CodeBase/UI/OnSettingCloseAction.h"
#include "CodeBase/UI/Popups/PopupManagerInteractor.h"
#include "CodeBase/UI/Popups/SettingsPopupView.h"
#include "CodeBase/UI/Toggle.h"
#include "CodeBase/UI/ToggleAction.h"
#include "Scene/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Pomrel::Scene {
namespace {

using UI::ToggleType;

constexpr float kRowHeight = 176;
constexpr float kRowGap = 34;
// The switch is laid out at the handle's travel of 25 units and shown this much larger.
constexpr float kSwitchScale = 1.7f;

// One switch's row. Icon is a stem, not a sprite's full name: "sound" is looked up as "sound-on"
// and "sound-off", so both pictures must exist for a new row.
struct Row {
    const char* Name;
    const char* Label;
    const char* Icon;
    ToggleType Type;
};

// Whose work the game shows, as the licences of the pictures and the fonts ask.
constexpr const char* kCredits[] = {"Pictures from level 13 on: Twemoji, CC-BY 4.0,",
                                    "by Twitter, Inc and other contributors",
                                    "Fonts: DejaVu, Bitstream Vera licence; Comfortaa, OFL"};
// Must equal the number of strings in kCredits: Build indexes the array by it and makes the panel
// 40 units higher for each line.
constexpr int kCreditLines = 3;
constexpr float kCreditLine = 40;
constexpr TextStyle kCreditStyle{28, UiPalette::InkSoft, tb::ui::HorizontalAlignment::Center,
                                 tb::ui::VerticalAlignment::Middle, false};

constexpr Row kRows[] = {{"SoundToggle", "Sound", "sound", ToggleType::Sound},
                         {"MusicToggle", "Music", "music", ToggleType::Music},
                         {"VibrationToggle", "Vibration", "vibration", ToggleType::Vibrations}};

// The track and the round handle that slides between its ends.
UI::Toggle::Settings AddSwitch(tb::GameObject& row, const UiKit& kit) {
    tb::GameObject& frame = UiKit::Child(row, "Switch", UiRect::At({1, 0.5f}, {-40, 0}, {116, 66}));
    // The scale is on the frame, so track and handle grow together: 116 by 66 shows as 197.2 by
    // 112.2, while positions inside keep their unscaled units.
    frame.GetTransform().SetLocalScale(glm::vec3(kSwitchScale, kSwitchScale, 1));
    UI::Toggle::Settings settings;
    settings.BackgroundImage = &kit.Image(frame, "Track", UiRect::Fill(), "panel-flat", UiPalette::Green);
    settings.HandleImage =
        &kit.Image(frame, "Handle", UiRect::Centered({58, 58}), "button-round", UiPalette::White);
    settings.EnabledColors = {.Handle = UiPalette::White, .Background = UiPalette::Green};
    settings.DisabledColors = {.Handle = UiPalette::Mist, .Background = UiPalette::InkSoft};
    return settings;
}

// The row's state drives what the switch stands for.
void BindAction(tb::GameObject& row, UI::Toggle& toggle, ToggleType type) {
    // Vibration has no audio channel, so it gets its own action and returns. Below, every type but
    // Music falls to SFX: a new ToggleType would switch the sound effects unless it gets a case of
    // its own.
    if (type == ToggleType::Vibrations) {
        auto& action = row.AddComponent<UI::DisableVibrationAction>();
        toggle.StateChangedEvent.AddPersistentListener(action, &UI::DisableVibrationAction::SwitchVibration);
        return;
    }
    auto& action = row.AddComponent<UI::DisableAudioChannelAction>(
        type == ToggleType::Music ? Game::AudioChannel::Music : Game::AudioChannel::SFX);
    toggle.StateChangedEvent.AddPersistentListener(action,
                                                   &UI::DisableAudioChannelAction::SwitchAudioChannel);
}

void AddRow(tb::GameObject& body, const UiKit& kit, const Row& row, int index) {
    // Rows step down from the body's top by 176 + 34 = 210 units, so rows 0, 1 and 2 sit at y 0,
    // -210 and -420.
    UiRect place = UiRect::At({0.5f, 1}, {0, -index * (kRowHeight + kRowGap)}, {0, kRowHeight});
    // Spreading the anchors from the body's left edge to its right makes the width of 0 mean no
    // difference from the body's width, so the row fills it.
    place.AnchorMin.x = 0;
    place.AnchorMax.x = 1;
    tb::ui::Button& button = UiKit::MakeButton(kit.Image(body, row.Name, place, "button", UiPalette::Mist));
    tb::GameObject& object = button.GetGameObject();
    tb::ui::Image& icon = kit.Icon(object, "StateIcon", UiRect::At({0, 0.5f}, {36, 8}, {104, 104}),
                                   std::string(row.Icon) + "-on", UiPalette::Ink);
    kit.Label(object, "Name", UiRect::At({0, 0.5f}, {172, 8}, {340, 90}), row.Label, UiKit::Heading);
    UI::Toggle::Settings settings = AddSwitch(object, kit);
    settings.Type = row.Type;
    settings.Button = &button;
    auto& toggle = object.AddComponent<UI::Toggle>(settings);
    auto& look = object.AddComponent<UI::ToggleAction>(icon, kit.Sprite(std::string(row.Icon) + "-on"),
                                                       kit.Sprite(std::string(row.Icon) + "-off"));
    toggle.StateChangedEvent.AddPersistentListener(look, &UI::ToggleAction::ToggleOnStateChanged);
    BindAction(object, toggle, row.Type);
    auto& click = object.AddComponent<UI::ButtonClickSound>();
    button.OnClick.AddPersistentListener(click, &UI::ButtonClickSound::Play);
}

}  // namespace

UI::Popups::SettingsPopupView& SettingsBuilder::Build(tb::GameObject& popups, const UiKit& kit) {
    // The height has to hold everything in the body. At 880 by 1020 the shell's margins and ribbon
    // leave a body 736 high; three rows with two gaps take 596 and the credits 120, which leaves
    // 20 between them. Another row needs 210 more.
    PopupShell shell = kit.Popup(popups, "Settings", {880, 900 + kCreditLines * kCreditLine}, "Settings");
    for (int i = 0; i < 3; ++i) AddRow(shell.Body, kit, kRows[i], i);
    // Credits are placed up from the body's bottom, so the first line gets the largest offset: y
    // 80, then 40, then 0.
    for (int i = 0; i < kCreditLines; ++i)
        kit.Label(shell.Body, "Credits" + std::to_string(i + 1),
                  UiRect::At({0.5f, 0}, {0, (kCreditLines - 1 - i) * kCreditLine}, {820, kCreditLine}),
                  kCredits[i], kCreditStyle);
    // Popup is called with closeButton at its default of true, so shell.Close is not null here.
    tb::GameObject& close = shell.Close->GetGameObject();
    auto& save = close.AddComponent<UI::OnSettingCloseAction>();
    auto& closer = close.AddComponent<UI::Popups::PopupManagerInteractor>(UI::Popups::PopupType::Settings);
    shell.Close->OnClick.AddPersistentListener(save, &UI::OnSettingCloseAction::Save);
    shell.Close->OnClick.AddPersistentListener(closer, &UI::Popups::PopupManagerInteractor::HidePopup);
    auto& view = shell.Root.AddComponent<UI::Popups::SettingsPopupView>();
    shell.Root.SetActive(false);
    return view;
}

}  // namespace Pomrel::Scene

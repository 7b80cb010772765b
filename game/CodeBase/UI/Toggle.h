#pragma once

#include "CodeBase/Game/SaveLoad/IProgressReader.h"
#include "CodeBase/Game/SaveLoad/IProgressWriter.h"
#include "CodeBase/UI/ToggleType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiEvent.h"

namespace tb::ui {
class Button;
class Image;
class RectTransform;
}  // namespace tb::ui
namespace Pomrel::Game {
class ISaveLoadService;
}

namespace Pomrel::UI {

// One switch of the settings. Its state comes from the stored progress at every load and goes back
// into it at every save; it shows the state with colours and the handle at one end of its track, and
// announces it at every load and every click, so the actions bound to it re-apply the stored setting.
// Clicks count only once the toggle has been set up by a load.
class Toggle : public tb::Component, public Game::IProgressReader, public Game::IProgressWriter {
public:
    struct Colors {
        glm::vec4 Handle{1};
        glm::vec4 Background{1};
    };
    static constexpr float HandleTravel = 25;

    // Authored.
    struct Settings {
        UI::ToggleType Type = UI::ToggleType::Sound;
        Colors EnabledColors;
        Colors DisabledColors;
        tb::ui::Button* Button = nullptr;
        tb::ui::Image* HandleImage = nullptr;
        tb::ui::Image* BackgroundImage = nullptr;
    };

    explicit Toggle(const Settings& settings);

    UI::ToggleType ToggleType;
    // For code.
    tb::ui::UiEvent<bool> StateChanged;
    // For listeners bound in the scene.
    tb::ui::UiEvent<bool> StateChangedEvent;

    void Construct(Game::ISaveLoadService& saveLoadService);

    void LoadProgress(Game::PlayerProgressModel& progress) override;
    void SaveProgress(Game::PlayerProgressModel& progress) override;
    void Setup(bool initialState);
    void ToggleState();
    void OnButtonClick();

    bool CurrentState() const { return _currentState; }

private:
    // The progress field this switch stands for; null for a type outside the enumeration.
    bool* Field(Game::PlayerProgressModel& progress) const;

    Colors _enabledColors;
    Colors _disabledColors;
    tb::ui::Button& _button;
    tb::ui::Image& _handleImage;
    tb::ui::Image& _backgroundImage;
    tb::ui::RectTransform* _rect = nullptr;
    glm::vec2 _handlePosition{0};
    bool _currentState = false;
    bool _clickBound = false;
    Game::ISaveLoadService* _saveLoadService = nullptr;
};

}  // namespace Pomrel::UI

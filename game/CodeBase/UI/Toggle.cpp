/*
 * Ties one boolean of the player progress to a button, two tinted images and two events. Construct
 * registers the toggle with the save service, LoadProgress brings the stored value in through
 * Setup, and clicks flip a local copy that SaveProgress writes back. Loads and clicks both end in
 * ToggleState, so listeners and visuals are refreshed the same way.
 */
#include "CodeBase/UI/Toggle.h"

#include "CodeBase/Game/SaveLoad/ISaveLoadService.h"
#include "CodeBase/UI/Required.h"
#include "engine/core/Log.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Pomrel::UI {
Toggle::Toggle(const Settings& settings)
    : ToggleType(settings.Type),
      _enabledColors(settings.EnabledColors),
      _disabledColors(settings.DisabledColors),
      _button(Required(settings.Button, "Toggle", "button")),
      _handleImage(Required(settings.HandleImage, "Toggle", "handle image")),
      _backgroundImage(Required(settings.BackgroundImage, "Toggle", "background image")) {}

void Toggle::Construct(Game::ISaveLoadService& saveLoadService) {
    _saveLoadService = &saveLoadService;
    saveLoadService.AddInteractor(*this);
}

bool* Toggle::Field(Game::PlayerProgressModel& progress) const {
    switch (ToggleType) {
        case UI::ToggleType::Sound:
            return &progress.SoundEnabled;
        case UI::ToggleType::Music:
            return &progress.MusicEnabled;
        case UI::ToggleType::Vibrations:
            return &progress.VibrationEnabled;
    }
    return nullptr;
}

void Toggle::LoadProgress(Game::PlayerProgressModel& progress) {
    const bool* field = Field(progress);
    // A type without a field keeps the current state, yet is still bound, drawn and announced.
    Setup(field ? *field : _currentState);
}

void Toggle::SaveProgress(Game::PlayerProgressModel& progress) {
    if (bool* field = Field(progress)) *field = _currentState;
}

void Toggle::Setup(bool initialState) {
    _currentState = initialState;
    // Setup runs at every load; a second listener would flip the state twice per click, leaving it
    // unchanged.
    if (!_clickBound) {
        _clickBound = true;
        // The weak reference turns a click that outlives the toggle into a no-op.
        _button.OnClick.AddListener([self = tb::WeakRef<Toggle>(*this)] {
            if (Toggle* toggle = self.Get()) toggle->OnButtonClick();
        });
    }
    _rect = &_handleImage.GetRectTransform();
    ToggleState();
}

// The handle jumps to its end; it is not animated.
void Toggle::ToggleState() {
    // Listeners run before the colours and handle change, but CurrentState() already returns the
    // new value.
    StateChanged.Invoke(_currentState);
    StateChangedEvent.Invoke(_currentState);
    const Colors& colors = _currentState ? _enabledColors : _disabledColors;
    _handleImage.SetColor(colors.Handle);
    _backgroundImage.SetColor(colors.Background);
    // Enabled puts the handle at x = 25, disabled at x = -25; y stays 0.
    _handlePosition.x = _currentState ? HandleTravel : -HandleTravel;
    if (_rect) _rect->SetAnchoredPosition(_handlePosition);
}

void Toggle::OnButtonClick() {
    tb::Log::Info("1");
    if (!_rect) return;
    tb::Log::Info("2");
    _currentState = !_currentState;
    ToggleState();
}

}  // namespace Pomrel::UI

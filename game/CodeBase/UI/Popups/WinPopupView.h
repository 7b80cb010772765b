#pragma once

#include <any>
#include <string>

#include "CodeBase/UI/Popups/Popup.h"
#include "engine/core/WeakRef.h"
#include "engine/task/Task.h"
#include "engine/tween/Sequence.h"

namespace tb::particles {
class ParticleSystem;
}
namespace tb::ui {
class Button;
class Image;
class Text;
}  // namespace tb::ui
namespace Pomrel::Catalogs {
class SoundCatalog;
}
namespace Pomrel::Game {
class GeneralAudioSource;
}

namespace Pomrel::UI::Popups {

class PopupManager;

// The window of a painted picture: a win sound, two confetti blasts, a ball image emptying while the
// percentage counts up to "100%", and a continue button that runs the payload (a WinPayload) and then
// hides this popup with the HUD back. Hidden, it stops the count and the show.
class WinPopupView : public Popup {
public:
    // Authored.
    struct Settings {
        tb::ui::Text* PercentText = nullptr;
        tb::ui::Image* Background = nullptr;
        // Filled: its fill amount runs from 1 to 0.
        tb::ui::Image* BallImage = nullptr;
        tb::particles::ParticleSystem* BlastLeftParticle = nullptr;
        tb::particles::ParticleSystem* BlastRightParticle = nullptr;
        tb::ui::Button* ContinueButton = nullptr;
        // Seconds of the fill and of the count.
        float FillDur = 1;
    };

    explicit WinPopupView(const Settings& settings);

    void Construct(Catalogs::SoundCatalog& soundCatalog, Game::GeneralAudioSource& generalAudioSource,
                   PopupManager& popupManager);

    // A payload that is not a WinPayload is a std::bad_any_cast, once the show has started.
    void Show(const std::any& payload) override;
    using Popup::Show;
    // The view's own closing (not the popup manager's hide): the show stops and the backdrop goes.
    void HideSelf();

    // The count's text for `percent`: the nearest whole number, halves to the even one, and "%".
    static std::string PercentLine(float percent);

    void OnDisable() override;

private:
    void PlayShowSequence();
    void PlayBlasts();
    void BindContinue(const std::any& payload);
    tb::task::Task<> CountRoutine();

    tb::WeakRef<tb::ui::Text> _percentText;
    tb::WeakRef<tb::ui::Image> _background;
    tb::WeakRef<tb::ui::Image> _ballImage;
    tb::WeakRef<tb::particles::ParticleSystem> _blastLeftParticle;
    tb::WeakRef<tb::particles::ParticleSystem> _blastRightParticle;
    tb::WeakRef<tb::ui::Button> _continueButton;
    float _fillDur;
    tb::tween::Sequence _showSeq;
    tb::WeakRef<Game::GeneralAudioSource> _generalAudioSource;
    const Catalogs::SoundCatalog* _soundCatalog = nullptr;
    tb::WeakRef<PopupManager> _popupManager;
};

}  // namespace Pomrel::UI::Popups

/*
 * Runs the win window: Show activates it, plays the win sound, starts the celebration and binds
 * the continue button. The celebration is one tween sequence that fires the blasts, starts the
 * counting routine and empties the ball image. Count and ball both last _fillDur, so they end
 * together. Scene objects are held weakly and skipped when missing.
 */
#include "CodeBase/UI/Popups/WinPopupView.h"

#include <algorithm>
#include <cmath>

#include "CodeBase/Catalogs/SoundCatalog.h"
#include "CodeBase/Game/GeneralAudioSource.h"
#include "CodeBase/UI/Popups/PopupManager.h"
#include "CodeBase/UI/Popups/PopupPayloads.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/task/StartRoutine.h"
#include "engine/task/Wait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Pomrel::UI::Popups {

WinPopupView::WinPopupView(const Settings& settings)
    : _percentText(settings.PercentText),
      _background(settings.Background),
      _ballImage(settings.BallImage),
      _blastLeftParticle(settings.BlastLeftParticle),
      _blastRightParticle(settings.BlastRightParticle),
      _continueButton(settings.ContinueButton),
      _fillDur(settings.FillDur) {}

void WinPopupView::Construct(Catalogs::SoundCatalog& soundCatalog, Game::GeneralAudioSource& generalAudioSource,
                             PopupManager& popupManager) {
    _soundCatalog = &soundCatalog;
    _generalAudioSource = generalAudioSource;
    _popupManager = popupManager;
}

// So 12.5 gives 12% and 13.5 gives 14%.
std::string WinPopupView::PercentLine(float percent) {
    // The default rounding mode sends halves to the even neighbour.
    return std::to_string(static_cast<long>(std::nearbyint(percent))) + "%";
}

void WinPopupView::Show(const std::any& payload) {
    Popup::Show();
    // HideSelf switches the background off separately from the window, so each show has to switch
    // it on again.
    if (tb::ui::Image* background = _background.Get()) background->GetGameObject().SetActive(true);
    Game::GeneralAudioSource* channels = _generalAudioSource.Get();
    const tb::audio::AudioClip* win = _soundCatalog ? _soundCatalog->UISoundCatalog.Win : nullptr;
    // The sound is optional: without a catalogue, channel or clip the window opens silently.
    if (channels && channels->UI_SFXChannel && win) channels->UI_SFXChannel->PlayOneShot(*win);
    PlayShowSequence();
    BindContinue(payload);
}

void WinPopupView::PlayShowSequence() {
    // The callbacks hold a weak reference rather than `this`, so one that runs after the view is
    // gone does nothing.
    tb::WeakRef<WinPopupView> self(*this);
    tb::tween::Sequence sequence = tb::tween::Tweens::MakeSequence();
    sequence.SetTarget(*this);
    sequence.InsertCallback(0, [self] {
        if (WinPopupView* view = self.Get()) view->PlayBlasts();
    });
    sequence.InsertCallback(0, [self] {
        if (WinPopupView* view = self.Get()) tb::task::StartRoutine(*view, view->CountRoutine()).Forget();
    });
    // The ball starts full and drains to empty while the percentage climbs.
    if (tb::ui::Image* ball = _ballImage.Get()) {
        sequence.Insert(0, tb::tween::Tweens::To(*ball, &tb::ui::Image::FillAmount, &tb::ui::Image::SetFillAmount,
                                                 0.0f, _fillDur)
                               .From(1.0f));
    }
    sequence.Play();
    // Kept so that OnDisable and HideSelf can stop the sequence before its end.
    _showSeq = sequence;
}

void WinPopupView::PlayBlasts() {
    if (tb::particles::ParticleSystem* left = _blastLeftParticle.Get()) left->Play();
    if (tb::particles::ParticleSystem* right = _blastRightParticle.Get()) right->Play();
}

// Listeners bound in the scene stay; those added here replace the previous show's.
void WinPopupView::BindContinue(const std::any& payload) {
    tb::ui::Button* button = _continueButton.Get();
    if (!button) return;
    // Without this, each show would add another pair, and one click would run the continue actions
    // of earlier levels as well.
    button->OnClick.RemoveAllListeners();
    // The payload must hold exactly a WinPayload: a bare lambda stored in the any makes this cast
    // throw bad_any_cast.
    button->OnClick.AddListener(std::any_cast<WinPayload>(payload));
    tb::WeakRef<PopupManager> popups = _popupManager;
    button->OnClick.AddListener([popups] {
        if (PopupManager* manager = popups.Get()) manager->HidePopup(PopupType::Win, true);
    });
}

// Writes the percentage once per frame from the elapsed share of _fillDur. With a duration of 2
// seconds, 0.5 elapsed gives 0.25 of the way and shows 25%. A duration of zero or less skips the
// loop, so nothing is divided by zero and the text goes straight to 100%.
tb::task::Task<> WinPopupView::CountRoutine() {
    const tb::Time& time = GetScene().GetWorld().GetTime();
    const float start = 0, end = 100;
    float elapsed = 0;
    while (elapsed < _fillDur) {
        float value = start + std::clamp(elapsed / _fillDur, 0.0f, 1.0f) * (end - start);
        if (tb::ui::Text* text = _percentText.Get()) text->SetText(PercentLine(value));
        // Added after the text is set, so the first pass shows 0%.
        elapsed += time.DeltaTime();
        co_await tb::task::NextFrame();
    }
    // The loop ends on the first frame at or past the duration without writing it, so the final
    // value is set here.
    if (tb::ui::Text* text = _percentText.Get()) text->SetText("100%");
}

// Stops the ball's tween when the window is hidden, so it does not run on unseen.
void WinPopupView::OnDisable() { _showSeq.Kill(); }

// Hides only the background and stops the sequence; the popup's own object stays active, unlike
// with Hide.
void WinPopupView::HideSelf() {
    _showSeq.Kill();
    if (tb::ui::Image* background = _background.Get()) background->GetGameObject().SetActive(false);
}

}  // namespace Pomrel::UI::Popups

/*
 * Runs a two-step joystick tutorial from signals: the goal popup's button starts a looping finger,
 * and a joystick tap kills that loop and starts a fading hint. Construct has to come first, since
 * the handlers and OnDisable use the services it stores. One passed flag, loaded from progress and
 * set in step 2, gates both handlers, and each sequence hides its own objects when killed.
 */
#include "CodeBase/Gameplay/Tutorial/TutorialManager.h"

#include "CodeBase/Game/SaveLoad/ISaveLoadService.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/Gameplay/Tutorial/TutorialFinger.h"
#include "Joystick/VirtualJoystick.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Pomrel::Gameplay::Tutorial {
namespace {

using tb::tween::Tweens;
using tb::ui::RectTransform;

// Seconds of step 1's slide and of step 2's wait and fade; step 2's rise in canvas units.
constexpr float kFingerSlideDuration = 1;
constexpr float kStep2HintHold = 1.7f;
constexpr float kStep2HintFade = 1;
constexpr float kStep2HintRise = 100;

void Show(tb::ui::Text& text, bool shown) { text.GetGameObject().SetActive(shown); }

// The setter keeps the current x, so only the height is animated. The lambdas hold the rectangle
// by reference, so it must outlive the tween.
tb::tween::Tween MoveAnchoredY(RectTransform& rect, float y, float duration) {
    return Tweens::To(
        rect, [&rect] { return rect.AnchoredPosition().y; },
        [&rect](float value) {
            rect.SetAnchoredPosition({rect.AnchoredPosition().x, value});
        },
        y, duration);
}

}  // namespace

TutorialManager::TutorialManager(const Settings& settings)
    : _finger(settings.Finger),
      _tutorialText(settings.TutorialText),
      _tutorialTextStep2(settings.TutorialTextStep2),
      _floatingJoystick(settings.FloatingJoystick) {}

void TutorialManager::Construct(Game::ISaveLoadService& saveLoadService, Game::SignalBus& signalBus) {
    _saveLoadService = &saveLoadService;
    _signalBus = &signalBus;
    _saveLoadService->AddInteractor(*this);
    _signalBus->Register<Game::JoystickTapSignal>(*this);
    _signalBus->Register<Game::PopupGoalGoButtonClicked>(*this);
}

void TutorialManager::OnDisable() {
    _signalBus->Unregister<Game::JoystickTapSignal>(*this);
    _signalBus->Unregister<Game::PopupGoalGoButtonClicked>(*this);
    _saveLoadService->RemoveInteractor(*this);
}

void TutorialManager::LoadProgress(Game::PlayerProgressModel& progress) {
    _tutorialPassed = progress.TutorialPassed;
}

void TutorialManager::OnEvent(Game::PopupGoalGoButtonClicked&) {
    if (!_tutorialPassed) EngageTutorialStep1();
}

void TutorialManager::OnEvent(Game::JoystickTapSignal&) {
    if (_tutorialPassed) return;
    // Killing the loop runs its OnKill, which hides the finger and the first hint before the
    // second one appears.
    _step1Seq.Kill();
    EngageTutorialStep2();
}

// The finger's tip on the knob, sliding up by half the joystick's height and starting over. A second go
// before the joystick was touched (a level left through the keys) replaces the loop rather than adding
// one that nothing would stop.
void TutorialManager::EngageTutorialStep1() {
    _step1Seq.Kill();
    Show(*_tutorialText, true);
    RectTransform& finger = _finger->GetRectTransform();
    // Placed in world space first, so that the anchored position read next is the knob's place in
    // the coordinates the slide uses. A joystick area 300 units high gives a slide of 150.
    finger.GetTransform().SetPosition(_floatingJoystick->Handle().GetTransform().Position());
    glm::vec2 start = finger.AnchoredPosition();
    glm::vec2 top = start + glm::vec2(0, 0.5f * _floatingJoystick->CenterArea().GetRect().Size.y);
    tb::tween::Sequence sequence = Tweens::MakeSequence();
    sequence.AppendCallback([this] { ShowFinger(true); })
        .Append(Tweens::To(finger, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, top,
                           kFingerSlideDuration))
        .AppendCallback([this] { ShowFinger(false); });
    // The loop count of -1 repeats without end, so the clean-up sits in OnKill; a kill in
    // mid-slide would otherwise leave the finger showing.
    sequence.SetLoops(-1).SetTarget(*this).OnKill([this] {
        ShowFinger(false);
        Show(*_tutorialText, false);
    });
    sequence.Play();
    _step1Seq = sequence;
}

void TutorialManager::EngageTutorialStep2() {
    RectTransform& hint = _tutorialTextStep2->GetRectTransform();
    float y = hint.AnchoredPosition().y;
    tb::tween::Sequence sequence = Tweens::MakeSequence();
    // The hint shows at 0 s and holds until 1.7 s, then rises 100 units while fading to zero, both
    // done at 2.7 s.
    sequence.InsertCallback(0, [this] { Show(*_tutorialTextStep2, true); })
        .Insert(kStep2HintHold, MoveAnchoredY(hint, y + kStep2HintRise, kStep2HintFade))
        .Insert(kStep2HintHold, Tweens::To(*_tutorialTextStep2, &tb::ui::Graphic::Alpha,
                                           &tb::ui::Graphic::SetAlpha, 0.0f, kStep2HintFade));
    sequence.SetTarget(*this).OnKill([this] { Show(*_tutorialTextStep2, false); });
    sequence.Play();

    // Both copies are set: the handlers check the local one, the save takes the model's. This
    // happens as the hint starts, so leaving during the fade still counts as passed.
    _tutorialPassed = true;
    _saveLoadService->PlayerProgress().TutorialPassed = true;
    _saveLoadService->SaveProgress();
}

void TutorialManager::ShowFinger(bool shown) { _finger->GetGameObject().SetActive(shown); }

}  // namespace Pomrel::Gameplay::Tutorial

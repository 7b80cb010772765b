/*
 * Runs the praise as a coroutine: it takes a confetti instance, shows a word with a random step,
 * waits, starts the drift, waits again and hides both. Awake and Hide fill the idle list and
 * SpawnConfetti draws from it, so instances pass from one run to a later one. The word is a single
 * object used by each run, which is why ShowText resets its pose first.
 */
#include "CodeBase/UI/HUD/PaintFeedbackText.h"

#include "CodeBase/UI/Required.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/task/OperationCanceled.h"
#include "engine/task/StartRoutine.h"
#include "engine/task/Wait.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Pomrel::UI::HUD {
namespace {

template <class List>
const auto& PickFrom(const List& list, tb::Random& random) {
    // at() checks the index, so an empty pool ends in an exception, not in a reference to nothing.
    return list.at(static_cast<size_t>(random.Range(0, static_cast<int>(list.size()))));
}

}  // namespace

PaintFeedbackText::PaintFeedbackText(Settings settings)
    : _mmfPlayer(Required(settings.MmfPlayer, "PaintFeedbackText", "feedback player")),
      _moveDur(settings.MoveDur),
      _text(Required(settings.Text, "PaintFeedbackText", "text")),
      _colorPool(std::move(settings.ColorPool)),
      _textPool(std::move(settings.TextPool)),
      _confetti(std::move(settings.Confetti)) {}

void PaintFeedbackText::PlayFullRandom() { tb::task::StartRoutine(*this, PlayFullRandomRoutine()).Forget(); }

// A cancelled wait resumes at the next tick, when this component may already be gone: the routine
// touches it again only while it lives.
tb::task::Task<> PaintFeedbackText::PlayFullRandomRoutine() {
    tb::WeakRef<PaintFeedbackText> self(*this);
    // Held weakly because the instance is a child of this transform and can be destroyed during
    // either wait.
    tb::WeakRef<tb::GameObject> confetti(SpawnConfetti());
    // With a step of 0.5 s the hold is 0.8 s; with a _moveDur of 0.6 s the run then ends after
    // about 1.4 s.
    float hold = ShowText() + HoldSeconds;
    float move = _moveDur;
    try {
        co_await tb::task::Delay(hold);
        if (!self.Get()) co_return;
        FlyAway();
        co_await tb::task::Delay(move);
    } catch (const tb::task::OperationCanceled&) {
        if (PaintFeedbackText* alive = self.Get()) alive->Hide(confetti);
        // Rethrown so that the task still ends as cancelled after the clean-up.
        throw;
    }
    if (PaintFeedbackText* alive = self.Get()) alive->Hide(confetti);
}

void PaintFeedbackText::Awake() {
    _idleConfetti.reserve(2);
    _idleConfetti.push_back(&MakeConfetti());
}

tb::GameObject& PaintFeedbackText::MakeConfetti() {
    tb::GameObject& confetti = GetScene().Instantiate(_confetti, &GetTransform());
    confetti.SetActive(false);
    return confetti;
}

tb::GameObject& PaintFeedbackText::SpawnConfetti() {
    tb::GameObject* idle = nullptr;
    // Dead references are dropped on the way: if the last entry is dead and the one before it
    // lives, the first pass pops the dead one and the second takes the other. Popping also keeps
    // an instance in use away from an overlapping run.
    while (!idle && !_idleConfetti.empty()) {
        idle = _idleConfetti.back().Get();
        _idleConfetti.pop_back();
    }
    tb::GameObject& confetti = idle ? *idle : MakeConfetti();
    confetti.SetActive(true);
    confetti.GetTransform().SetPosition(GetTransform().Position());
    confetti.GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    for (auto* system : confetti.GetComponentsInChildren<tb::particles::ParticleSystem>()) system->Play();
    return confetti;
}

float PaintFeedbackText::ShowText() {
    tb::Random& random = GetScene().GetWorld().GetRandom();
    // Hide completes the tweens, so the word can still sit at the end of its last drift, tilted by
    // 22 degrees; position and rotation start over here.
    tb::ui::RectTransform::Of(_text).SetAnchoredPosition({0, 0});
    tb::Transform& transform = _text.GetTransform();
    transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
    _text.SetColor(PickFrom(_colorPool, random));
    _text.SetText(PickFrom(_textPool, random));
    _text.GetGameObject().SetActive(true);
    _mmfPlayer.Initialize();
    tb::feedback::FeedbackStep& step = *PickFrom(_mmfPlayer.Feedbacks(), random);
    float duration = step.Duration();
    step.Play(transform.Position(), 1);
    return duration;
}

void PaintFeedbackText::FlyAway() {
    tb::Transform& transform = _text.GetTransform();
    float tilt = GetScene().GetWorld().GetRandom().Value() > 0.5f ? TiltDegrees : -TiltDegrees;
    // The targets are offsets from the present pose: a word at y 5 drifts to y 7. The three tweens
    // last _moveDur, the time the routine waits before it calls Hide.
    tb::tween::TransformTweens::Move(transform, transform.Position() + Drift, _moveDur);
    tb::tween::TransformTweens::Rotate(transform, transform.EulerAngles() + glm::vec3(0, 0, tilt), _moveDur);
    tb::tween::Tweens::To(_text, &tb::ui::Text::Alpha, &tb::ui::Text::SetAlpha, 0.0f, _moveDur);
}

void PaintFeedbackText::Hide(const tb::WeakRef<tb::GameObject>& confetti) {
    // Completed rather than dropped: a swing cut short would leave the word out of shape for the next run.
    tb::tween::Tweens::KillTweensOf(_text.GetTransform(), true);
    // The fade is a tween of the text, not of its transform, so it needs a kill of its own.
    tb::tween::Tweens::KillTweensOf(_text, true);
    _text.GetGameObject().SetActive(false);
    if (tb::GameObject* instance = confetti.Get()) {
        instance->SetActive(false);
        _idleConfetti.push_back(instance);
    }
}

}  // namespace Pomrel::UI::HUD

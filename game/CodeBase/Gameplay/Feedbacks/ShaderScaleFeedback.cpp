/*
 * Runs a coroutine for each accepted play, writing one float material property every frame until
 * the journey leaves its range. OnPlay marks the run through BeginRun, picks the coroutine by Mode
 * and hands it the cancellation token. The coroutine records the start value, steps forward or
 * backward, then writes a closing value. _running is the state they share: while it is set,
 * further plays are refused unless additive plays are allowed, OnStop cancels through it, and the
 * coroutines clear it as they finish.
 */
#include "CodeBase/Gameplay/Feedbacks/ShaderScaleFeedback.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PropertyToID.h"
#include "engine/task/StartRoutine.h"
#include "engine/task/Wait.h"

namespace Pomrel::Gameplay::Feedbacks {

using tb::feedback::FeedbackCurve;

ShaderScaleFeedback::ShaderScaleFeedback() : _hashSize(tb::render::PropertyToID("_ValueSize")) {}

FeedbackCurve ShaderScaleFeedback::DefaultCurve() { return {{0, 0, 0, 0}, {0.3f, 1.5f, 0, 0}, {1, 0, 0, 0}}; }

void ShaderScaleFeedback::AutomateTargetAcquisition() {
    AnimateScaleTarget = Owner() ? Owner()->GetComponent<tb::render::MeshRenderer>() : nullptr;
}

// The single float is copied into all three components, but only X is read back.
void ShaderScaleFeedback::GetInitialScale() { _initialScale = glm::vec3(CurrentValue()); }

void ShaderScaleFeedback::OnInitialize() {
    if (Active && AnimateScaleTarget) GetInitialScale();
}

void ShaderScaleFeedback::OnPlay(glm::vec3 /*position*/, float intensity) {
    if (!FeedbackTypeAuthorized || !AnimateScaleTarget) return;
    if (DetermineScaleOnPlay && PlaysForward()) GetInitialScale();
    // Only the curve modes use this factor, on both remap bounds: 0.5 turns a range of 1..2 into
    // 0.5..1. ScaleToDestination ignores it.
    float m = ComputeIntensity(intensity);
    if (!AllowAdditivePlays && _running) return;
    tb::CancellationToken token = BeginRun();
    tb::task::Task<> run =
        Mode == Modes::ToDestination
            ? ScaleToDestination(token)
            : AnimateScale(AnimateScaleTarget, glm::vec3(0), Duration(), AnimateScaleTweenX, AnimateScaleTweenY,
                           AnimateScaleTweenZ, RemapCurveZero * m, RemapCurveOne * m, token);
    tb::task::StartRoutine(*Owner(), std::move(run)).Forget();
}

// Nothing is written here, so the material keeps the last frame's value until OnRestore puts the
// start value back.
void ShaderScaleFeedback::OnStop() {
    if (!FeedbackTypeAuthorized || !_running) return;
    SetPlaying(false);
    _running->Cancel();
    _running.reset();
}

void ShaderScaleFeedback::OnRestore() {
    if (FeedbackTypeAuthorized) Write(_initialScale.x);
}

// The curves are held by reference across every wait, so they must outlive the run; OnPlay passes
// this step's own members.
tb::task::Task<> ShaderScaleFeedback::AnimateScale(tb::WeakRef<tb::render::MeshRenderer> targetTransform,
                                                   glm::vec3 /*vector*/, float duration, const FeedbackCurve& curveX,
                                                   const FeedbackCurve& curveY, const FeedbackCurve& curveZ,
                                                   float remapCurveZero, float remapCurveOne,
                                                   tb::CancellationToken token) {
    // Keys are required on all three curves, although only X is evaluated. A zero duration has to
    // leave here because the loop divides by it.
    if (!targetTransform || !CurvesPresent(curveX, curveY, curveZ) || duration == 0) {
        // OnPlay has already marked the run, so leaving without this would make later plays look
        // like overlaps and be refused.
        EndRun();
        co_return;
    }
    float journey = Journey(duration);
    _initialScale = glm::vec3(CurrentValue());
    SetPlaying(true);
    // Forward, the journey climbs from 0 past the duration; backward, it falls from the duration
    // below 0. Either way, leaving the range ends the loop.
    while (journey >= 0 && journey <= duration) {
        float p = std::clamp(journey / duration, 0.0f, 1.0f);
        Write(AnimateX ? CurveValue(curveX, p, remapCurveZero, remapCurveOne) : CurrentValue());
        journey += Step();
        co_await tb::task::NextFrame(token);
    }
    // Frame steps rarely land exactly on the end, so the closing value is evaluated at the final
    // time itself.
    Write(AnimateX ? CurveValue(curveX, FinalNormalizedTime(), remapCurveZero, remapCurveOne) : CurrentValue());
    SetPlaying(false);
    // Cleared before the last wait, so a new play is already accepted during that frame.
    EndRun();
    co_await tb::task::NextFrame(token);
}

tb::task::Task<> ShaderScaleFeedback::ScaleToDestination(tb::CancellationToken token) {
    if (!AnimateScaleTarget || !CurvesPresent(AnimateScaleTweenX, AnimateScaleTweenY, AnimateScaleTweenZ) ||
        Duration() == 0) {
        EndRun();
        co_return;
    }
    float journey = Journey(Duration());
    _initialScale = glm::vec3(CurrentValue());
    _newScale = _initialScale.x;
    SetPlaying(true);
    // Duration() is read again each frame, so changing it during the run moves the end, whereas
    // AnimateScale keeps the length it was given.
    while (journey >= 0 && journey <= Duration()) {
        float p = std::clamp(journey / Duration(), 0.0f, 1.0f);
        if (AnimateX) {
            // With start 1, destination 0.5, no offset and a curve value of 1, n is 0.5, which a
            // remap range of 1..2 turns into 1.5.
            float n = _initialScale.x + (DestinationScale.x - _initialScale.x) * (AnimateScaleTweenX.Evaluate(p) + Offset);
            _newScale = Remap(n, RemapCurveZero, RemapCurveOne);
        }
        Write(_newScale);
        journey += Step();
        co_await tb::task::NextFrame(token);
    }
    // The end is the destination itself (or the start, backward), not its remapped value.
    Write(PlaysForward() ? DestinationScale.x : _initialScale.x);
    EndRun();
    SetPlaying(false);
    co_await tb::task::NextFrame(token);
}

bool ShaderScaleFeedback::CurvesPresent(const FeedbackCurve& x, const FeedbackCurve& y,
                                        const FeedbackCurve& z) const {
    return !x.Keys.empty() && !y.Keys.empty() && !z.Keys.empty();
}

float ShaderScaleFeedback::CurveValue(const FeedbackCurve& curve, float p, float zero, float one) const {
    // At the default curve's peak of 1.5, with no offset and a range of 1..2, this gives 1 + 1.5 *
    // 1 = 2.5; additive from a start of 0.5 gives 3.
    float value = Remap(curve.Evaluate(p) + Offset, zero, one);
    return Mode == Modes::Additive ? value + _initialScale.x : value;
}

tb::render::Material* ShaderScaleFeedback::TargetMaterial() const {
    tb::render::MeshRenderer* renderer = AnimateScaleTarget.Get();
    return renderer ? &renderer->GetMaterial() : nullptr;
}

// If the renderer goes away during a run, reads give 0 and writes are dropped while the loop
// counts on to its end.
float ShaderScaleFeedback::CurrentValue() const {
    tb::render::Material* material = TargetMaterial();
    return material ? material->GetFloat(_hashSize) : 0;
}

void ShaderScaleFeedback::Write(float value) const {
    if (tb::render::Material* material = TargetMaterial()) material->SetFloat(_hashSize, value);
}

tb::CancellationToken ShaderScaleFeedback::BeginRun() {
    _running.emplace();
    return _running->Token();
}

void ShaderScaleFeedback::EndRun() { _running.reset(); }

}  // namespace Pomrel::Gameplay::Feedbacks

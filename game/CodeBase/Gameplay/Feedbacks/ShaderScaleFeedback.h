#pragma once

#include <optional>

#include "engine/core/Cancellation.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/feedback/FeedbackCurve.h"
#include "engine/feedback/FeedbackStep.h"
#include "engine/task/Task.h"

namespace tb::render {
class Material;
class MeshRenderer;
}  // namespace tb::render

namespace Pomrel::Gameplay::Feedbacks {

// A feedback step ("Shader/Scale") that animates the float "_ValueSize" of a renderer's own material
// instead of an object's scale, so a shader can swell or shrink the ball's look while its body keeps its
// size. Absolute follows the X curve remapped into RemapCurveZero..RemapCurveOne (times the intensity),
// Additive adds that to the value at the start of the run, ToDestination travels from the start value to
// DestinationScale.x, landing on it exactly. The Y and Z settings are kept for their authors; the single
// float takes only the X result.
class ShaderScaleFeedback : public tb::feedback::FeedbackStep {
public:
    enum class Modes { Absolute = 0, Additive = 1, ToDestination = 2 };

    // Class-wide: while false, play, stop and restore do nothing.
    static inline bool FeedbackTypeAuthorized = true;

    Modes Mode = Modes::Absolute;
    tb::WeakRef<tb::render::MeshRenderer> AnimateScaleTarget;
    float AnimateScaleDuration = 0.2f;
    float RemapCurveZero = 1;
    float RemapCurveOne = 2;
    float Offset = 0;
    bool AnimateX = true;
    tb::feedback::FeedbackCurve AnimateScaleTweenX = DefaultCurve();
    bool AnimateY = true;
    tb::feedback::FeedbackCurve AnimateScaleTweenY = DefaultCurve();
    bool AnimateZ = true;
    tb::feedback::FeedbackCurve AnimateScaleTweenZ = DefaultCurve();
    bool UniformScaling = false;
    bool AllowAdditivePlays = false;
    bool DetermineScaleOnPlay = false;
    glm::vec3 DestinationScale{0.5f};

    ShaderScaleFeedback();

    // Up from 0 to 1.5 at 0.3 and back to 0 at 1, flat at every key.
    static tb::feedback::FeedbackCurve DefaultCurve();

    float Duration() const override { return ApplyTimeMultiplier(AnimateScaleDuration); }
    void SetDuration(float seconds) override { AnimateScaleDuration = seconds; }
    // Targets the renderer on the feedback player's object.
    void AutomateTargetAcquisition();

    // The start value, from the target's "_ValueSize".
    virtual void GetInitialScale();
    // A run is under way (the running animation is remembered).
    bool IsAnimating() const { return _running.has_value(); }

protected:
    bool HasRandomness() const override { return true; }
    void OnInitialize() override;
    void OnPlay(glm::vec3 position, float intensity) override;
    void OnStop() override;
    void OnRestore() override;
    void OnDisabled() override { _running.reset(); }

    virtual tb::task::Task<> ScaleToDestination(tb::CancellationToken token);
    virtual tb::task::Task<> AnimateScale(tb::WeakRef<tb::render::MeshRenderer> targetTransform, glm::vec3 vector,
                                          float duration, const tb::feedback::FeedbackCurve& curveX,
                                          const tb::feedback::FeedbackCurve& curveY,
                                          const tb::feedback::FeedbackCurve& curveZ, float remapCurveZero,
                                          float remapCurveOne, tb::CancellationToken token);

private:
    static float Remap(float value, float zero, float one) { return zero + value * (one - zero); }
    bool CurvesPresent(const tb::feedback::FeedbackCurve& x, const tb::feedback::FeedbackCurve& y,
                       const tb::feedback::FeedbackCurve& z) const;
    // The curve's value at p remapped, plus the start value when additive.
    float CurveValue(const tb::feedback::FeedbackCurve& curve, float p, float zero, float one) const;
    float Journey(float duration) const { return PlaysForward() ? 0 : duration; }
    float Step() const { return PlaysForward() ? DeltaTime() : -DeltaTime(); }
    // The target's own material; null without a target.
    tb::render::Material* TargetMaterial() const;
    float CurrentValue() const;
    void Write(float value) const;
    // Remembers a new run as the running animation; its token stops it.
    tb::CancellationToken BeginRun();
    // A run's last frame: it is no longer the running animation.
    void EndRun();

    const int _hashSize;
    glm::vec3 _initialScale{0};
    float _newScale = 0;
    std::optional<tb::CancellationSource> _running;
};

}  // namespace Pomrel::Gameplay::Feedbacks

/*
 * Chooses a camera by the animator's state and produces the pose the rig shows. A state change
 * arrives through the listener, which switches the live camera at once and may set up a blend; the
 * pose itself is worked out later, in Step. Step advances the live camera, and the outgoing one
 * during a blend, before reading their poses. Enabling the rig or setting an animator asks for a
 * resync, which Step carries out as a cut before anything else.
 */
#include "engine/camera/StateDrivenRig.h"

#include <algorithm>

#include "engine/camera/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"

namespace tb::camera {
namespace {

// Summed frame times land within this of a whole blend time; count that as the end.
constexpr double kTimeTolerance = 1e-6;

// The order of the pair counts: a blend set for A to B does not serve B to A.
auto Between(int fromState, int toState) {
    return [=](const auto& transition) { return transition.From == fromState && transition.To == toState; };
}

}  // namespace

void StateDrivenRig::SetAnimator(Animator* animator) {
    // Must come before the new animator is stored, as the listener id belongs to the old one.
    Unsubscribe();
    _animator = animator;
    if (IsActiveAndEnabled()) Subscribe();
    _resync = true;
}

void StateDrivenRig::Map(int stateHash, VirtualCamera& camera) {
    std::erase_if(_cameras, [stateHash](const Mapping& m) { return m.State == stateHash; });
    _cameras.push_back({stateHash, camera});
    // With a live camera in place, a new mapping waits for the next state change or resync rather
    // than cutting now.
    if (!_live) _resync = true;
}

void StateDrivenRig::SetBlend(int fromStateHash, int toStateHash, Blend blend) {
    std::erase_if(_blends, Between(fromStateHash, toStateHash));
    _blends.push_back({fromStateHash, toStateHash, blend});
}

void StateDrivenRig::OnEnable() {
    CameraSource::OnEnable();
    Subscribe();
    _resync = true;
}

void StateDrivenRig::OnDisable() {
    Unsubscribe();
    CameraSource::OnDisable();
}

void StateDrivenRig::Subscribe() {
    if (Animator* animator = _animator.Get()) {
        _listener = animator->AddStateListener([this](int from, int to) { OnStateChanged(from, to); });
    }
}

void StateDrivenRig::Unsubscribe() {
    if (Animator* animator = _animator.Get(); animator && _listener) animator->RemoveStateListener(_listener);
    // 0 stands for no subscription, so a second call does nothing.
    _listener = 0;
}

void StateDrivenRig::Resync() {
    _resync = false;
    _blend.reset();
    Animator* animator = _animator.Get();
    // When the state has no camera, the previous live camera stays.
    if (VirtualCamera* camera = animator ? CameraFor(animator->CurrentStateHash()) : nullptr) _live = camera;
}

void StateDrivenRig::OnStateChanged(int fromState, int toState) {
    VirtualCamera* next = CameraFor(toState);
    // A state without a camera, or one sharing the live camera, leaves a running blend to go on.
    if (!next || next == _live.Get()) return;
    const Blend& shape = BlendFor(fromState, toState);
    // A blend needs a pose already shown to start from; while a resync is pending the next advance
    // cuts anyway.
    if (shape.Duration > 0 && _state && !_resync) {
        // Mid-blend the outgoing view is the blend itself, frozen where it stands now.
        WeakRef<VirtualCamera> from = _blend ? WeakRef<VirtualCamera>() : _live;
        _blend = ActiveBlend{from, *_state, shape, 0, GetScene().GetWorld().GetTime().FrameCount()};
    } else {
        _blend.reset();
    }
    _live = next;
}

void StateDrivenRig::Step(float deltaTime, int frame) {
    if (_resync) Resync();
    VirtualCamera* live = _live.Get();
    if (!live) {
        // Only the blend is dropped; _state keeps the last pose, which State goes on returning.
        _blend.reset();
        return;
    }
    // Advance, not Step, so the camera system's own call for this frame does not damp the camera
    // twice.
    live->Advance(deltaTime, frame);
    CameraState target = live->Pose();
    _state = _blend ? Blended(target, deltaTime, frame) : target;
}

CameraState StateDrivenRig::Blended(const CameraState& to, float deltaTime, int frame) {
    ActiveBlend& blend = *_blend;
    // If the outgoing camera is gone or the blend began from a frozen pose, FromState stays as it
    // was last set.
    if (VirtualCamera* from = blend.From.Get()) {
        from->Advance(deltaTime, frame);
        blend.FromState = from->Pose();
    }
    // A blend begun in frame 10 and stepped in frame 10 stays at Elapsed 0; frame 11 adds the
    // first deltaTime.
    if (frame > blend.StartFrame) blend.Elapsed += deltaTime;
    if (blend.Elapsed >= blend.Shape.Duration - kTimeTolerance) {
        // This ends the life of what `blend` refers to, so it must not be read after this line.
        _blend.reset();
        return to;
    }
    float t = tween::Evaluate(blend.Shape.Ease, static_cast<float>(blend.Elapsed / blend.Shape.Duration));
    return Lerp(blend.FromState, to, t);
}

VirtualCamera* StateDrivenRig::CameraFor(int state) const {
    auto it = std::ranges::find(_cameras, state, &Mapping::State);
    return it == _cameras.end() ? nullptr : it->Camera.Get();
}

const Blend& StateDrivenRig::BlendFor(int fromState, int toState) const {
    auto it = std::ranges::find_if(_blends, Between(fromState, toState));
    return it == _blends.end() ? DefaultBlend : it->Shape;
}

}  // namespace tb::camera

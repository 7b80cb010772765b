#pragma once

#include <optional>
#include <vector>

#include "engine/camera/Blend.h"
#include "engine/camera/CameraSource.h"
#include "engine/core/WeakRef.h"

namespace tb::camera {

class Animator;
class VirtualCamera;

// Shows the virtual camera mapped to its animator's current state, and blends to the next one when
// the state changes: position lerped, rotation slerped, lens lerped, along the blend set for that
// pair of states (else DefaultBlend). The blend starts from the outgoing camera as it moves on, or,
// when a change comes mid-blend, from the blended pose shown at that moment, so the view never
// jumps. Its cameras sit under it, so the brain leaves them to it. A state without a camera keeps
// the live one. When the live camera is destroyed the rig holds the last pose it showed until the
// next state change.
class StateDrivenRig : public CameraSource {
public:
    Blend DefaultBlend;

    Animator* GetAnimator() const { return _animator.Get(); }
    void SetAnimator(Animator* animator);
    void Map(int stateHash, VirtualCamera& camera);
    void SetBlend(int fromStateHash, int toStateHash, Blend blend);

    // The camera being shown or blended to; null when none is mapped or it is gone.
    VirtualCamera* LiveCamera() const { return _live.Get(); }
    bool IsBlending() const { return _blend.has_value(); }
    std::optional<CameraState> State() const override { return _state; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    void Step(float deltaTime, int frame) override;

private:
    struct Mapping {
        int State;
        WeakRef<VirtualCamera> Camera;
    };
    struct Transition {
        int From;
        int To;
        Blend Shape;
    };
    struct ActiveBlend {
        WeakRef<VirtualCamera> From;  // empty when blending from a frozen pose
        CameraState FromState;
        Blend Shape;
        double Elapsed;
        int StartFrame;  // the frame of the change, which does not count
    };

    void Subscribe();
    void Unsubscribe();
    void Resync();
    void OnStateChanged(int fromState, int toState);
    VirtualCamera* CameraFor(int state) const;
    const Blend& BlendFor(int fromState, int toState) const;
    CameraState Blended(const CameraState& to, float deltaTime, int frame);

    WeakRef<Animator> _animator;
    int _listener = 0;
    std::vector<Mapping> _cameras;
    std::vector<Transition> _blends;
    WeakRef<VirtualCamera> _live;
    std::optional<ActiveBlend> _blend;
    std::optional<CameraState> _state;
    bool _resync = true;  // take the animator's current state's camera at the next advance, with a cut
};

}  // namespace tb::camera

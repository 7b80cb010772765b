#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Trackable.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace tb::tween {

class TweenManager;
class TweenRecord;

// A small, copyable, weak handle to a tween or sequence. Once the tween is gone (completed, killed,
// its target destroyed, its world torn down) every call on the handle does nothing and the queries
// answer false. A tween starts playing on its own in the frame after it was made.
//
// A tween added to a sequence is played by it: Play, Pause, Restart and Complete on the tween's own
// handle do nothing then, Kill drops it from the sequence. Set its delay and loops before adding it.
class Tween {
public:
    Tween() = default;

    bool IsActive() const;
    // Active and not paused (a tween waiting out its delay is playing).
    bool IsPlaying() const;
    // Seconds of one loop, without the delay; 0 for a handle whose tween is gone.
    float Duration() const;

    Tween& SetEase(Ease ease);
    // `loops` -1 repeats forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // The tween dies silently, without callbacks, once `target` is destroyed; see Tweens::KillTweensOf.
    Tween& SetTarget(const Trackable& target);
    Tween& OnComplete(std::function<void()> callback);
    // Runs whenever the tween dies, after OnComplete when it completes, but not when its target died.
    Tween& OnKill(std::function<void()> callback);
    // After each frame's new value is written.
    Tween& OnUpdate(std::function<void()> callback);

    // Start from `value` instead of the current value, and write it at once. The type must be the
    // tween's value type.
    Tween& From(float value);
    Tween& From(glm::vec2 value);
    Tween& From(glm::vec3 value);
    Tween& From(glm::vec4 value);
    Tween& From(glm::quat value);
    // Go from the given end value back to the current one, and write the end value at once.
    Tween& From();

    void Play();
    void Pause();
    // Back to the beginning, delay included, start values written again; playing.
    void Restart();
    // Jumps to the end, runs OnComplete, then OnKill. A tween looping forever ends its current loop.
    void Complete();
    void Kill(bool complete = false);

private:
    friend class TweenManager;
    friend class Sequence;

    Tween(TweenManager& manager, uint32_t slot, uint32_t generation);
    TweenRecord* Record() const;
    template <class Fn>
    Tween& Apply(Fn&& fn);
    template <class T>
    Tween& FromValue(T value);

    WeakRef<TweenManager> _manager;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

}  // namespace tb::tween

#pragma once


#include "engine/core/InplaceFunction.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenRecord.h"

namespace tb::tween {

// A tween of one value of type T (float, glm::vec2, vec3, vec4 or quat) through a getter and a setter.
// The start is read when the tween first starts, after its delay, unless a from-value fixed it.
// Rotations take the shortest way; the other types move in a straight line.
template <class T>
class ValueRecord : public TweenRecord {
public:
    // Kept in the record: a tween made every poll allocates nothing.
    using Getter = InplaceFunction<T()>;
    using Setter = InplaceFunction<void(T)>;

    void Setup(Getter getter, Setter setter, T end, float duration);
    // Starts from `value`, written at once.
    void SetFrom(T value);
    void ReverseFrom() override;
    double LoopDuration() const override { return _duration; }
    void Reset() override;

protected:
    void Begin() override;
    void PlayTo(int loop, double time) override;
    void ApplyStart() override { _setter(_start); }

    Setter _setter;
    T _start{};
    T _end{};

private:
    T Interpolate(float eased) const;

    Getter _getter;
    float _duration = 0;
    bool _hasFrom = false;
};

}  // namespace tb::tween

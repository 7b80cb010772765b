#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace tb::tween {

class SequenceRecord;

// Handle of a sequence: tweens and callbacks on one time line, played as one tween. Its duration is
// the end of its last child, interval or callback. Sequences take no ease of their own and loop by
// restarting only (either setting throws std::invalid_argument); each restart writes the children's
// start values back before the next round. Adding a tween that is already in a sequence, or that
// loops forever, throws std::invalid_argument. Handles of tweens that are gone are ignored.
class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(const Tween& tween);
    // Starts with the tween added last.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float time, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

private:
    friend class TweenManager;

    explicit Sequence(const Tween& handle) : Tween(handle) {}
    SequenceRecord* Timeline() const;
    template <class Fn>
    Sequence& Nest(const Tween& tween, Fn&& fn);
    template <class Fn>
    Sequence& Edit(Fn&& fn);
};

}  // namespace tb::tween

/*
 * Forwards the calls on a sequence handle to the SequenceRecord behind it. Edit resolves the
 * handle anew at each call and does nothing when the record is gone. Nest first resolves the
 * child's handle and then goes through Edit, so the time line changes only when both records are
 * live.
 */
#include "engine/tween/Sequence.h"

#include <stdexcept>
#include <utility>

#include "engine/tween/SequenceRecord.h"

namespace tb::tween {

// Only the manager makes sequence handles, and only for sequence records.
SequenceRecord* Sequence::Timeline() const { return static_cast<SequenceRecord*>(Record()); }

template <class Fn>
Sequence& Sequence::Edit(Fn&& fn) {
    if (SequenceRecord* timeline = Timeline()) fn(*timeline);
    return *this;
}

template <class Fn>
Sequence& Sequence::Nest(const Tween& tween, Fn&& fn) {
    TweenRecord* child = tween.Record();
    if (!child) return *this;
    // Records are linked by plain pointers and released by the manager that owns them, so both
    // must belong to the same one.
    if (tween._manager.Get() != _manager.Get())
        throw std::invalid_argument("the tween belongs to another world");
    // The child is passed by reference and the lambda runs before Edit returns, so nothing
    // captured here outlives the call.
    return Edit([&](SequenceRecord& timeline) { fn(timeline, *child); });
}

Sequence& Sequence::Append(const Tween& tween) {
    return Nest(tween, [](SequenceRecord& s, TweenRecord& child) { s.Append(child); });
}

Sequence& Sequence::Join(const Tween& tween) {
    return Nest(tween, [](SequenceRecord& s, TweenRecord& child) { s.Join(child); });
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    return Nest(tween, [&](SequenceRecord& s, TweenRecord& child) { s.Insert(time, child); });
}

Sequence& Sequence::AppendInterval(float seconds) {
    return Edit([&](SequenceRecord& s) { s.AppendInterval(seconds); });
}

Sequence& Sequence::PrependInterval(float seconds) {
    return Edit([&](SequenceRecord& s) { s.PrependInterval(seconds); });
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return Edit([&](SequenceRecord& s) { s.AppendCallback(std::move(callback)); });
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    return Edit([&](SequenceRecord& s) { s.InsertCallback(time, std::move(callback)); });
}

}  // namespace tb::tween

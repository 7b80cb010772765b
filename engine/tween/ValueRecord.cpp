/*
 * Turns a record's loop time into a value handed to the setter. The base class calls Begin once
 * after the delay to fix the start, then PlayTo on each seek, which eases the time and blends
 * _start into _end.
 */
#include "engine/tween/ValueRecord.h"

#include <type_traits>
#include <utility>

namespace tb::tween {

template <class T>
void ValueRecord<T>::Setup(Getter getter, Setter setter, T end, float duration) {
    _getter = std::move(getter);
    _setter = std::move(setter);
    _end = end;
    _duration = duration;
}

template <class T>
void ValueRecord<T>::SetFrom(T value) {
    _start = value;
    _hasFrom = true;
    _setter(_start);
}

template <class T>
void ValueRecord<T>::ReverseFrom() {
    // Read before SetFrom, whose setter call overwrites the live value: at 2 with an end of 5,
    // this keeps 2, writes 5 and the tween runs from 5 to 2.
    T current = _getter();
    SetFrom(_end);
    _end = current;
}

template <class T>
void ValueRecord<T>::Reset() {
    TweenRecord::Reset();
    _getter = nullptr;
    _setter = nullptr;
    _hasFrom = false;
}

template <class T>
void ValueRecord<T>::Begin() {
    if (!_hasFrom) _start = _getter();
}

template <class T>
void ValueRecord<T>::PlayTo(int loop, double time) {
    _setter(Interpolate(EasedProgress(loop, time)));
}

template <class T>
T ValueRecord<T>::Interpolate(float eased) const {
    if constexpr (std::is_same_v<T, glm::quat>) {
        return glm::slerp(_start, _end, eased);  // GLM's slerp takes the short way
    } else {
        return glm::mix(_start, _end, eased);
    }
}

// The template bodies live in this source file, so other files can link only against the types
// instantiated here; they match the TweenValue concept.
template class ValueRecord<float>;
template class ValueRecord<glm::vec2>;
template class ValueRecord<glm::vec3>;
template class ValueRecord<glm::vec4>;
template class ValueRecord<glm::quat>;

}  // namespace tb::tween

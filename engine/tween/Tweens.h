#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Trackable.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace tb {
class Transform;
}

namespace tb::tween {

template <class Getter>
using GetterValue = std::decay_t<std::invoke_result_t<Getter&>>;

// Making tweens in the current world. Tweens of a value (float, glm::vec2, vec3, vec4 for colours,
// quat) go through a getter and a setter; give them a target whenever the setter touches an object
// that may be destroyed, so the tween dies with it instead of writing to freed memory.
class Tweens {
public:
    template <class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, GetterValue<Getter> end, float duration) {
        return TweenManager::Current().To<GetterValue<Getter>>(std::move(getter), std::move(setter), end,
                                                               duration);
    }

    template <class Getter, class Setter>
    static Tween To(const Trackable& target, Getter getter, Setter setter, GetterValue<Getter> end,
                    float duration) {
        return To(std::move(getter), std::move(setter), end, duration).SetTarget(target);
    }

    // A property of `target` given by its accessors, e.g. To(image, &Image::FillAmount,
    // &Image::SetFillAmount, 0.5f, 0.5f); the target is `target`.
    template <class Object, class Owner, class Value, class Argument>
    requires std::derived_from<Object, Owner> && std::derived_from<Object, Trackable>
    static Tween To(Object& target, Value (Owner::*getter)() const, void (Owner::*setter)(Argument),
                    std::decay_t<Value> end, float duration) {
        Object* object = &target;
        return To(
            target, [object, getter] { return std::decay_t<Value>((object->*getter)()); },
            [object, setter](std::decay_t<Value> value) { (object->*setter)(value); }, end, duration);
    }

    static Sequence MakeSequence();

    // Kills every tween aimed at `target`, sequence children included (they drop out of their
    // sequence); with `complete` the free ones jump to their end first. A transform stands for its
    // object, which is the target of the transform tweens.
    static void KillTweensOf(const Trackable& target, bool complete = false);
    static void KillTweensOf(const Transform& transform, bool complete = false);
    static bool IsTweening(const Trackable& target);
    static bool IsTweening(const Transform& transform);
};

}  // namespace tb::tween

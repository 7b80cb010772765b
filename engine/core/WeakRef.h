#pragma once

#include <memory>

#include "engine/core/Trackable.h"

namespace tb {

// A non-owning reference that can tell whether its target still exists.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* target) : _target(target) {  // NOLINT: implicit by design, like a pointer
        if (target) _life = static_cast<const Trackable&>(*target).LifeToken();
    }
    WeakRef(T& target) : WeakRef(&target) {}  // NOLINT

    T* Get() const { return _life.expired() ? nullptr : _target; }
    bool Alive() const { return !_life.expired(); }
    explicit operator bool() const { return Alive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // Whether both refer to the same object (or to none), told by its life token rather than its address:
    // valid after the object is gone, and a new object made where a destroyed one lay is another.
    bool operator==(const WeakRef& other) const {
        return !_life.owner_before(other._life) && !other._life.owner_before(_life);
    }

private:
    T* _target = nullptr;
    std::weak_ptr<const void> _life;
};

}  // namespace tb

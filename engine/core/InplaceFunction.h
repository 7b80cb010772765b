#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace tb {

template <class Signature, std::size_t Capacity = 48>
class InplaceFunction;

// A callable kept inside the object itself, never on the heap: what std::function does, for callables
// of up to Capacity bytes (std::function keeps only 16 in place and allocates for the rest, such as an
// object pointer with a member function pointer). A larger callable does not compile. Empty calls are
// an error of the caller, as with a null function pointer.
template <class R, class... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
public:
    InplaceFunction() = default;
    InplaceFunction(std::nullptr_t) {}  // NOLINT: implicit, like std::function's

    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, InplaceFunction> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
    InplaceFunction(F&& callable) {  // NOLINT: implicit, like std::function's
        using Stored = std::decay_t<F>;
        static_assert(sizeof(Stored) <= Capacity, "the callable is too large to keep in place: capture less");
        static_assert(alignof(Stored) <= alignof(std::max_align_t), "the callable is over-aligned");
        ::new (static_cast<void*>(_storage)) Stored(std::forward<F>(callable));
        _ops = &OpsOf<Stored>;
    }

    InplaceFunction(const InplaceFunction& other) : _ops(other._ops) {
        if (_ops) _ops->Copy(other._storage, _storage);
    }
    // A moved-from function is left empty, as std::function's is.
    InplaceFunction(InplaceFunction&& other) noexcept : _ops(other._ops) {
        if (_ops) _ops->Move(other._storage, _storage);
        other.Reset();
    }
    InplaceFunction& operator=(const InplaceFunction& other) {
        if (this != &other) {
            Reset();
            if (other._ops) other._ops->Copy(other._storage, _storage);
            _ops = other._ops;
        }
        return *this;
    }
    InplaceFunction& operator=(InplaceFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            if (other._ops) other._ops->Move(other._storage, _storage);
            _ops = other._ops;
            other.Reset();
        }
        return *this;
    }
    ~InplaceFunction() { Reset(); }

    explicit operator bool() const { return _ops != nullptr; }
    R operator()(Args... args) const { return _ops->Call(_storage, std::forward<Args>(args)...); }

private:
    struct Ops {
        R (*Call)(const void* storage, Args&&... args);
        void (*Copy)(const void* from, void* to);
        void (*Move)(void* from, void* to);
        void (*Destroy)(void* storage);
    };

    template <class F>
    static constexpr Ops OpsOf{
        [](const void* storage, Args&&... args) -> R {
            return (*static_cast<F*>(const_cast<void*>(storage)))(std::forward<Args>(args)...);
        },
        [](const void* from, void* to) { ::new (to) F(*static_cast<const F*>(from)); },
        [](void* from, void* to) { ::new (to) F(std::move(*static_cast<F*>(from))); },
        [](void* storage) { static_cast<F*>(storage)->~F(); },
    };

    void Reset() {
        if (_ops) _ops->Destroy(_storage);
        _ops = nullptr;
    }

    alignas(std::max_align_t) unsigned char _storage[Capacity];
    const Ops* _ops = nullptr;
};

}  // namespace tb

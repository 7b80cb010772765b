#pragma once

#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>

#include "engine/core/TypeName.h"

namespace tb {

// Whatever can hand out instances by type: the dependency-injection scopes implement it. `Provide`
// returns a pointer already converted to the asked type, or fails with an error naming the type and
// the requester.
class IInstanceProvider {
public:
    virtual void* Provide(std::type_index type, std::string_view typeName, std::string_view requester) = 0;

protected:
    ~IInstanceProvider() = default;
};

template <class T>
concept HasConstruct = requires { &T::Construct; };

namespace detail {

template <class Fn>
struct ConstructSignature;

template <class C, class R, class... Args>
struct ConstructSignature<R (C::*)(Args...)> {
    template <class T>
    static void Call(T& target, R (C::*fn)(Args...), IInstanceProvider& provider, std::string_view requester);
};

template <class Arg>
Arg ProvideArgument(IInstanceProvider& provider, std::string_view requester) {
    static_assert(std::is_reference_v<Arg> || std::is_pointer_v<Arg>,
                  "Construct takes its dependencies by reference or pointer");
    using Bare = std::remove_cv_t<std::remove_pointer_t<std::remove_reference_t<Arg>>>;
    void* raw = provider.Provide(typeid(Bare), TypeName<Bare>(), requester);
    if constexpr (std::is_pointer_v<Arg>) {
        return static_cast<Bare*>(raw);
    } else {
        return *static_cast<Bare*>(raw);
    }
}

template <class C, class R, class... Args>
template <class T>
void ConstructSignature<R (C::*)(Args...)>::Call(T& target, R (C::*fn)(Args...), IInstanceProvider& provider,
                                                 std::string_view requester) {
    // Braced initialisation resolves the arguments left to right, in the order Construct declares them.
    struct Resolved {
        std::tuple<Args...> Values;
    };
    Resolved resolved{{ProvideArgument<Args>(provider, requester)...}};
    std::apply([&](auto&&... values) { (target.*fn)(static_cast<Args>(values)...); }, resolved.Values);
}

}  // namespace detail

// Runs `target.Construct(...)` with every parameter resolved from `provider`, deduced from Construct's own
// signature. Returns false when the type has no Construct (then nothing happens).
template <class T>
bool InjectInto(T& target, IInstanceProvider& provider, std::string_view requester) {
    if constexpr (HasConstruct<T>) {
        detail::ConstructSignature<decltype(&T::Construct)>::Call(target, &T::Construct, provider, requester);
        return true;
    } else {
        return false;
    }
}

}  // namespace tb

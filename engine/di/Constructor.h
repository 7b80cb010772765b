#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/di/ConstructorArgument.h"

namespace tb::di {

template <class T, std::size_t>
using ArgumentSlot = ConstructorArgument<T>;

template <class T, class Indices>
inline constexpr bool BracedWith = false;

template <class T, std::size_t... I>
inline constexpr bool BracedWith<T, std::index_sequence<I...>> = requires {
    T{std::declval<ArgumentSlot<T, I>>()...};
};

// Builds a plain service through its constructor with every parameter resolved, without any per-class
// declaration: the parameter count is found by trying 0 to MaxArity placeholders that convert to any
// reference. Limits: the parameters must be references (const or not; a pointer parameter fails to
// compile); the class must have exactly one constructor that fits (a second one or a default argument
// makes the count ambiguous and fails to compile); a value parameter would get a copy of a resolved
// object. An aggregate (a plain struct without constructors) is value-initialised.
template <class T>
class Constructor {
public:
    static constexpr std::size_t MaxArity = 8;

    // Arguments are resolved left to right, in declaration order (braced initialisation guarantees it).
    static std::unique_ptr<T> New(IInstanceProvider& provider, std::string_view requester) {
        return New(provider, requester, std::make_index_sequence<Arity()>{});
    }

private:
    template <std::size_t... N>
    static consteval std::array<bool, sizeof...(N)> Fits(std::index_sequence<N...>) {
        return {BracedWith<T, std::make_index_sequence<N>>...};
    }

    static consteval std::size_t Arity() {
        if constexpr (std::is_aggregate_v<T>) {
            return 0;
        } else {
            constexpr auto fits = Fits(std::make_index_sequence<MaxArity + 1>{});
            static_assert(
                std::count(fits.begin(), fits.end(), true) == 1,
                "the service needs exactly one constructor whose 0 to 8 parameters are all references");
            return static_cast<std::size_t>(std::find(fits.begin(), fits.end(), true) - fits.begin());
        }
    }

    template <std::size_t... I>
    static std::unique_ptr<T> New([[maybe_unused]] IInstanceProvider& provider,
                                  [[maybe_unused]] std::string_view requester, std::index_sequence<I...>) {
        return std::unique_ptr<T>(new T{ArgumentSlot<T, I>(provider, requester)...});
    }
};

}  // namespace tb::di

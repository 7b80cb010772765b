#pragma once

#include <type_traits>

#include "engine/core/TypeName.h"
#include "engine/di/Registration.h"

namespace tb::di {

// Refines one registration while the scope is configured: the types it is offered as, and for objects the
// scope constructs, explicit constructor parameters. Without As or AsSelf the object is offered as itself.
template <class T>
class RegistrationBuilder {
public:
    explicit RegistrationBuilder(Registration& registration) : _registration(registration) {}

    template <class I>
    RegistrationBuilder& As() {
        static_assert(std::is_base_of_v<I, T> || std::is_same_v<I, T>,
                      "a registration is offered as itself or a base");
        _registration.Offers.push_back({typeid(I), &TypeName<I>(), [](void* object) -> void* {
                                            return static_cast<I*>(static_cast<T*>(object));
                                        }});
        return *this;
    }

    RegistrationBuilder& AsSelf() { return As<T>(); }

    // When the scope constructs T, a constructor parameter of type P receives `value` instead of a resolved
    // object. The scope does not own `value`.
    template <class P>
    RegistrationBuilder& WithParameter(P& value) {
        _registration.Parameters.push_back({typeid(P), &value});
        return *this;
    }

private:
    Registration& _registration;
};

}  // namespace tb::di

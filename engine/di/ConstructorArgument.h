#pragma once

#include <string_view>
#include <type_traits>

#include "engine/core/Injection.h"
#include "engine/core/TypeName.h"

namespace tb::di {

// Stands in for one constructor parameter of T: it converts to whatever reference the constructor asks
// for and resolves that type at the moment of the conversion. It never converts to T itself, so T's copy
// constructor is never a candidate.
template <class T>
class ConstructorArgument {
public:
    ConstructorArgument(IInstanceProvider& provider, std::string_view requester)
        : _provider(&provider), _requester(requester) {}

    template <class U>
    requires(!std::is_same_v<std::remove_cv_t<U>, T>) operator U&() const {  // NOLINT: implicit by design
        static_assert(!std::is_pointer_v<U>,
                      "constructor dependencies are taken by reference, not by pointer");
        using Bare = std::remove_cv_t<U>;
        return *static_cast<Bare*>(_provider->Provide(typeid(Bare), TypeName<Bare>(), _requester));
    }

private:
    IInstanceProvider* _provider;
    std::string_view _requester;
};

}  // namespace tb::di

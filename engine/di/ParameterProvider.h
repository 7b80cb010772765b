#pragma once

#include <vector>

#include "engine/di/Registration.h"

namespace tb::di {

// What a constructor sees while the scope builds one object: the registration's explicit parameters
// first, everything else from the scope.
class ParameterProvider final : public IInstanceProvider {
public:
    ParameterProvider(const std::vector<Registration::Parameter>& parameters, IInstanceProvider& scope)
        : _parameters(parameters), _scope(scope) {}

    void* Provide(std::type_index type, std::string_view typeName, std::string_view requester) override;

private:
    const std::vector<Registration::Parameter>& _parameters;
    IInstanceProvider& _scope;
};

}  // namespace tb::di

/*
 * Answers a constructor's request from the explicit parameters when the type matches exactly, the
 * first match winning, and otherwise asks the scope.
 */
#include "engine/di/ParameterProvider.h"

namespace tb::di {

void* ParameterProvider::Provide(std::type_index type, std::string_view typeName,
                                 std::string_view requester) {
    for (const Registration::Parameter& parameter : _parameters) {
        if (parameter.Type == type) return parameter.Value;
    }
    return _scope.Provide(type, typeName, requester);
}

}  // namespace tb::di

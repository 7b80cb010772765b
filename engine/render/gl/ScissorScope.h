#pragma once

#include "engine/core/RectInt.h"

namespace tb::render::gl {

// Limits draws, copies and clears to a rectangle of the bound target until it goes out of scope.
class ScissorScope {
public:
    explicit ScissorScope(RectInt rect);
    ScissorScope(const ScissorScope&) = delete;
    ScissorScope& operator=(const ScissorScope&) = delete;
    ~ScissorScope();
};

}  // namespace tb::render::gl

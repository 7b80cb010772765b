#pragma once

#include "engine/core/Math.h"

namespace tb {

// A half-line: the points Origin + t * Direction for t >= 0, Direction of unit length.
struct Ray {
    glm::vec3 Origin{0};
    glm::vec3 Direction{0, 0, 1};

    glm::vec3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

}  // namespace tb

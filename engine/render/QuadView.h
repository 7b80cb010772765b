#pragma once

#include "engine/core/Math.h"

namespace tb::render {

// The viewer that quads turn to face: where it is and its axes (unit vectors, +Z ahead), all in the
// space the quads are built in. On a canvas the viewer looks along +Z at the screen.
struct QuadView {
    glm::vec3 Position{0};
    glm::vec3 Right{1, 0, 0};
    glm::vec3 Up{0, 1, 0};
    glm::vec3 Forward{0, 0, 1};
};

}  // namespace tb::render

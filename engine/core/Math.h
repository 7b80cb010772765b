#pragma once

// GLM with the project's conventions: +X right, +Y up, +Z forward; angles in degrees where a name says
// "Euler", radians inside GLM.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tb {

// Euler angles in degrees, applied Z first, then X, then Y (the order level and camera data use).
glm::quat QuatFromEuler(glm::vec3 degrees);
// The inverse of QuatFromEuler, each angle in [0, 360).
glm::vec3 EulerFromQuat(glm::quat rotation);
// Rotation whose forward (+Z) looks along `forward`, with `up` as the up hint.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});

inline constexpr glm::vec3 kForward{0, 0, 1};
inline constexpr glm::vec3 kUp{0, 1, 0};
inline constexpr glm::vec3 kRight{1, 0, 0};

}  // namespace tb

#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace tb {

class Component;
class GameObject;

struct ContactPoint {
    glm::vec3 Point{0};
    glm::vec3 Normal{0};  // points from the other collider towards this one
    float Separation = 0;
};

// One contact as the components of each of the two objects see it; physics fills it after its step.
struct Collision {
    GameObject* Other = nullptr;
    Component* Collider = nullptr;       // this object's collider
    Component* OtherCollider = nullptr;  // the other object's collider
    std::vector<ContactPoint> Contacts;
    glm::vec3 RelativeVelocity{0};
};

}  // namespace tb

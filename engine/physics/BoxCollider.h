#pragma once

#include "engine/physics/Collider.h"

namespace tb::physics {

// An axis-aligned box (in object space) of the given full Size around Center, scaled by the lossy scale.
class BoxCollider : public Collider {
public:
    explicit BoxCollider(glm::vec3 size = glm::vec3(1), glm::vec3 center = glm::vec3(0)) : _size(size), _center(center) {}

    glm::vec3 Size() const { return _size; }
    void SetSize(glm::vec3 size);
    glm::vec3 Center() const { return _center; }
    void SetCenter(glm::vec3 center);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) override;
    glm::vec3 LocalCenter() const override { return _center; }

private:
    glm::vec3 _size;
    glm::vec3 _center;
};

}  // namespace tb::physics

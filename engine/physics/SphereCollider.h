#pragma once

#include "engine/physics/Collider.h"

namespace tb::physics {

// A sphere around Center (object space). Its world radius is Radius times the largest axis of the
// lossy scale, as a sphere cannot stretch.
class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, glm::vec3 center = glm::vec3(0)) : _radius(radius), _center(center) {}

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    glm::vec3 Center() const { return _center; }
    void SetCenter(glm::vec3 center);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) override;
    glm::vec3 LocalCenter() const override { return _center; }
    float CoreRadius(glm::vec3 scale) const override;

private:
    float WorldRadius(glm::vec3 scale) const;

    float _radius;
    glm::vec3 _center;
};

}  // namespace tb::physics

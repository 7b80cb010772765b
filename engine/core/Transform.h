#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace tb {

class GameObject;

enum class Space { World, Self };

// Position, rotation and scale of a scene object in its parent's space, with the world values derived
// through the parent chain.
class Transform {
public:
    explicit Transform(GameObject& owner) : _gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return _gameObject; }

    glm::vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(glm::vec3 value);
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(glm::quat value);
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(glm::vec3 value);
    glm::vec3 LocalEulerAngles() const { return EulerFromQuat(_localRotation); }
    void SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 world);
    glm::quat Rotation() const;
    void SetRotation(glm::quat world);
    glm::vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
    void SetEulerAngles(glm::vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }
    // World scale, ignoring the skew a rotated, non-uniformly scaled parent would add.
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const { return Rotation() * kForward; }
    glm::vec3 Up() const { return Rotation() * kUp; }
    glm::vec3 Right() const { return Rotation() * kRight; }

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    glm::vec3 TransformPoint(glm::vec3 local) const { return glm::vec3(LocalToWorld() * glm::vec4(local, 1)); }
    glm::vec3 InverseTransformPoint(glm::vec3 world) const {
        return glm::vec3(WorldToLocal() * glm::vec4(world, 1));
    }
    glm::vec3 TransformDirection(glm::vec3 local) const { return Rotation() * local; }

    void Translate(glm::vec3 offset, Space space = Space::Self);
    void Rotate(glm::vec3 eulerDegrees, Space space = Space::Self);
    void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = kUp);

    Transform* Parent() const { return _parent; }
    // With `worldPositionStays` the object keeps its world position, rotation and scale.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(index); }
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;

    // Grows on every change of this transform or an ancestor: lets physics and rendering notice moves.
    uint64_t WorldVersion() const;

private:
    friend class GameObject;
    void Changed() { ++_version; }

    GameObject& _gameObject;
    glm::vec3 _localPosition{0};
    glm::quat _localRotation{1, 0, 0, 0};
    glm::vec3 _localScale{1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    uint64_t _version = 0;
};

}  // namespace tb

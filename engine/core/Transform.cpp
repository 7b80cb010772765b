/*
 * Keeps each pose relative to its parent and derives world values on demand by recursing up the
 * parent chain, caching nothing. World setters convert into the parent's space and go through the
 * local setters, which bump the version. SetParent updates both ends of the link.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"

namespace tb {

void Transform::SetLocalPosition(glm::vec3 value) {
    _localPosition = value;
    Changed();
}

void Transform::SetLocalRotation(glm::quat value) {
    _localRotation = glm::normalize(value);
    Changed();
}

void Transform::SetLocalScale(glm::vec3 value) {
    _localScale = value;
    Changed();
}

glm::vec3 Transform::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(glm::vec3 world) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(world) : world);
}

glm::quat Transform::Rotation() const { return _parent ? _parent->Rotation() * _localRotation : _localRotation; }

void Transform::SetRotation(glm::quat world) {
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * world : world);
}

glm::vec3 Transform::LossyScale() const { return _parent ? _parent->LossyScale() * _localScale : _localScale; }

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::mat4_cast(_localRotation);
    // Scaling the rotation's columns means a point is scaled first, then rotated, then moved.
    m[0] *= _localScale.x;
    m[1] *= _localScale.y;
    m[2] *= _localScale.z;
    m[3] = glm::vec4(_localPosition, 1);
    return m;
}

glm::mat4 Transform::LocalToWorld() const { return _parent ? _parent->LocalToWorld() * LocalMatrix() : LocalMatrix(); }

void Transform::Translate(glm::vec3 offset, Space space) {
    SetPosition(Position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space space) {
    glm::quat turn = QuatFromEuler(eulerDegrees);
    if (space == Space::Self) {
        SetLocalRotation(_localRotation * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
    SetRotation(LookRotation(worldTarget - Position(), worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // IsChildOf counts a transform as its own child, so this covers itself and its descendants; a
    // cycle would make the parent recursion endless.
    assert(!parent || !parent->IsChildOf(*this));
    // Read before relinking, because these values depend on the old parent.
    glm::vec3 position = Position();
    glm::quat rotation = Rotation();
    glm::vec3 scale = LossyScale();
    if (_parent) std::erase(_parent->_children, this);
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        glm::vec3 parentScale = _parent ? _parent->LossyScale() : glm::vec3(1);
        // A parent axis of -2 and a world scale of 6 give 6 / 2 * -1 = -3; the floor prevents
        // division by zero.
        SetLocalScale(scale / glm::max(glm::abs(parentScale), glm::vec3(1e-12f)) * glm::sign(parentScale));
    }
    // Needed when the local values were kept: no setter has run then.
    Changed();
    _gameObject.OnParentChanged();
}

Transform& Transform::Root() { return _parent ? _parent->Root() : *this; }

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

// Summing versions lets an ancestor's change show here without visiting its descendants.
uint64_t Transform::WorldVersion() const { return _version + (_parent ? _parent->WorldVersion() : 0); }

}  // namespace tb

/*
 * Keeps an object's active state in step with its ancestors and tells the scene what changed. An
 * object counts as active only when its own flag and those of its ancestors are set; SetActive and
 * OnParentChanged recompute the cached result for the subtree and report the objects that flipped
 * in one call. Until the object is registered, the scene is not told.
 */
#include "engine/core/GameObject.h"

#include <cassert>

#include "engine/core/Scene.h"

namespace tb {

GameObject::GameObject(Scene& scene, std::string name) : _scene(scene), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() {
    // Children are destroyed with their parent; a surviving parent just forgets this child.
    if (_transform.Parent()) std::erase(_transform.Parent()->_children, &_transform);
    for (Transform* child : _transform.Children()) child->_parent = nullptr;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    std::vector<GameObject*> changed;
    RefreshActiveInHierarchy(changed);
    if (_registered && !changed.empty()) _scene.OnActivationChanged(changed);
}

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32);
    _layer = layer;
}

void GameObject::DontDestroyOnLoad() { _transform.Root().GetGameObject()._persistent = true; }

GameObject& GameObject::CreateChild(std::string name) { return _scene.CreateObject(std::move(name), &_transform); }

std::vector<GameObject*> GameObject::Subtree() {
    std::vector<GameObject*> out{this};
    // The vector grows while it is walked, hence the index. A with children B and C, and D under
    // B, gives A, B, C, D.
    for (size_t i = 0; i < out.size(); ++i) {
        for (Transform* child : out[i]->_transform.Children()) out.push_back(&child->GetGameObject());
    }
    return out;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // Set before the scene receives the component, whose accessors dereference this pointer.
    component->_gameObject = this;
    Component& ref = *component;
    _components.push_back(std::move(component));
    if (_registered) _scene.OnComponentAttached(ref);
}

void GameObject::OnParentChanged() {
    std::vector<GameObject*> changed;
    RefreshActiveInHierarchy(changed);
    if (_registered && !changed.empty()) _scene.OnActivationChanged(changed);
}

void GameObject::RefreshActiveInHierarchy(std::vector<GameObject*>& changed) {
    Transform* parent = _transform.Parent();
    // Reads the parent's cached flag, so a parent must be refreshed before its children, as the
    // recursion below does.
    bool now = _activeSelf && (!parent || parent->GetGameObject()._activeInHierarchy);
    if (now != _activeInHierarchy) {
        _activeInHierarchy = now;
        changed.push_back(this);
    }
    for (Transform* child : _transform.Children()) child->GetGameObject().RefreshActiveInHierarchy(changed);
}

}  // namespace tb

/*
 * Ties a transform, active flags and components into one object and finds components by type.
 * AddComponent builds the component and records how to inject it while its concrete type is still
 * known; Attach then takes ownership and links it back to the object. The typed lookups use
 * dynamic_cast, so asking for a base class also finds types derived from it, and they pass over
 * components marked destroyed. Component::GetComponent is defined at the end because it needs
 * GameObject complete.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "engine/core/Transform.h"

namespace tb {

class Scene;

// A named object of the scene: a transform in the hierarchy, an active flag, a layer and components.
// Objects are made by the Scene and owned by it.
class GameObject : public Trackable {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return _scene; }

    // The object's own switch; it can be true while an inactive ancestor keeps ActiveInHierarchy
    // false.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    int Layer() const { return _layer; }
    void SetLayer(int layer);

    // The object and its children survive the next scene change; only for root objects.
    void DontDestroyOnLoad();
    // DontDestroyOnLoad sets this on the root of the tree, so a child it was called on still
    // answers false.
    bool Persistent() const { return _persistent; }

    // True once the object takes part in the scene's life cycle (templates build their trees before).
    bool Registered() const { return _registered; }
    bool DestroyPending() const { return _destroyPending; }

    // A new child object, registered like its parent.
    GameObject& CreateChild(std::string name);

    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Looks at this object first, then depth-first through its children; null when nothing
    // matches.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Starts with this object and walks up to the root, whether or not the objects are active.
    template <class T>
    T* GetComponentInParent() const;

    // Unlike the typed lookups, this does not filter out components marked destroyed.
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Every object of the subtree rooted here, parents before children.
    std::vector<GameObject*> Subtree();

private:
    friend class Scene;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    void RefreshActiveInHierarchy(std::vector<GameObject*>& changed);

    // The walk behind both InChildren lookups; with firstOnly it ends as soon as one match is in
    // `out`.
    template <class T>
    void Collect(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Scene& _scene;
    std::string _name;
    Transform _transform;
    // Declared after _transform and so destroyed before it: the transform member still exists
    // while component destructors run.
    std::vector<std::unique_ptr<Component>> _components;
    int _layer = 0;
    bool _activeSelf = true;
    // Cached from _activeSelf and the parent's value by RefreshActiveInHierarchy; not to be set on
    // its own.
    bool _activeInHierarchy = true;
    bool _registered = false;
    bool _destroyPending = false;
    bool _persistent = false;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes component types");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken now because the move into Attach leaves the pointer empty.
    T& result = *component;
    // Once stored, the component is known only as a Component. This lambda keeps T for the later
    // injection, and since it captures nothing it converts to the plain function pointer Injector.
    component->_injector = [](Component& c, IInstanceProvider& provider, std::string_view requester) {
        return InjectInto(static_cast<T&>(c), provider, requester);
    };
    // On a registered object this notifies the scene straight away, so the injector has to be set
    // by now.
    Attach(std::move(component));
    return result;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : _components) {
        if (c->_destroyed) continue;
        if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components) {
        if (c->_destroyed) continue;
        if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    }
    return out;
}

template <class T>
void GameObject::Collect(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    // Ends the search for the whole branch: below an inactive object nothing is active either.
    if (!includeInactive && !_activeInHierarchy) return;
    for (auto& c : _components) {
        if (c->_destroyed) continue;
        if (auto* typed = dynamic_cast<T*>(c.get())) {
            out.push_back(typed);
            if (firstOnly) return;
        }
    }
    for (Transform* child : _transform.Children()) {
        child->GetGameObject().Collect(out, includeInactive, firstOnly);
        // A firstOnly search starts with `out` empty, so one entry means a match was found in this
        // child's branch.
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    Collect(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    Collect(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &_transform; t; t = t->Parent()) {
        if (auto* found = t->GetGameObject().GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

}  // namespace tb

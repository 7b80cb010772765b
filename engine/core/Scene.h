#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/WeakRef.h"

namespace tb {

class World;

// Owns the objects of the running game and drives their components' life cycle. Destruction is deferred
// to the end of the frame (FlushDestroyed); everything else happens when asked.
class Scene {
public:
    using BeforeRegister = std::function<void(GameObject& root)>;

    explicit Scene(World& world) : _world(world) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // The world this scene belongs to: components reach their world's subsystems through it.
    World& GetWorld() const { return _world; }

    // A new object; with a parent it is registered exactly when the parent is.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // A new root that stays out of the life cycle until Register: scene loading and templates build here.
    GameObject& CreatePending(std::string name);
    // Brings pending trees to life: Awake of every component on an active object, then their OnEnable.
    void Register(GameObject& root);
    void Register(const std::vector<GameObject*>& roots);

    // Builds the template under `parent`, runs `beforeRegister` on the new tree (injection), registers it.
    GameObject& Instantiate(const Template& source, Transform* parent = nullptr,
                            const BeforeRegister& beforeRegister = {});

    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Carries out the destructions requested so far: OnDisable, OnDestroy, then the memory goes.
    void FlushDestroyed();
    // Destroys every object that is not kept across scene changes.
    void UnloadNonPersistent();

    std::vector<GameObject*> Roots() const;
    // Every object the scene holds, pending ones and those waiting for the end of the frame included.
    size_t ObjectCount() const { return _objects.size(); }
    GameObject* Find(std::string_view name) const;

    // The first component of type T on an active object, in creation order.
    template <class T>
    T* FindFirstObjectByType() const;
    template <class T>
    std::vector<T*> FindObjectsByType() const;
    // The same into `out`, emptied first: a reused vector allocates nothing once it has grown.
    template <class T>
    void FindObjectsByType(std::vector<T*>& out) const;
    // Every live component of type T, on inactive objects too, in creation order.
    template <class T>
    void FindAllObjectsByType(std::vector<T*>& out) const;

    // Frame phases, called by the frame loop.
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();

    // Calls `fn` and logs what escapes it with the component's name: one broken component must not
    // stop the frame.
    template <class Fn>
    static void SafeCall(Component& component, std::string_view step, Fn&& fn);
    static void ReportFailure(Component& component, std::string_view step, std::string_view what);

    // Life-cycle bookkeeping used by GameObject and Component.
    void OnComponentAttached(Component& component);
    void OnActivationChanged(const std::vector<GameObject*>& changed);
    void Refresh(Component& component);

private:
    template <class Step>
    void RunStep(std::string_view name, Step step);
    void Discard(GameObject& root);
    void AwakeAll(const std::vector<GameObject*>& objects);
    void RefreshAll(const std::vector<GameObject*>& objects);
    void DestroyNow(GameObject& object);
    // One round of DestroyNow each; true when there was something to do.
    bool DisableSubtree(GameObject& object);
    bool MarkSubtreeDestroyed(GameObject& object);
    void DestroyComponentNow(Component& component);
    static void RunDestructionHooks(GameObject& object);
    void Forget(Component& component);

    World& _world;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _components;  // registered, in creation order; null where destroyed
    std::vector<Component*> _pendingStarts;
    std::vector<WeakRef<GameObject>> _destroyQueue;
    std::vector<WeakRef<Component>> _componentDestroyQueue;
};

template <class Fn>
void Scene::SafeCall(Component& component, std::string_view step, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        ReportFailure(component, step, e.what());
    } catch (...) {
        ReportFailure(component, step, "unknown error");
    }
}

template <class T>
T* Scene::FindFirstObjectByType() const {
    for (Component* c : _components) {
        if (!c || c->_destroyed || !c->GetGameObject().ActiveInHierarchy()) continue;
        if (auto* typed = dynamic_cast<T*>(c)) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsByType() const {
    std::vector<T*> out;
    FindObjectsByType(out);
    return out;
}

template <class T>
void Scene::FindObjectsByType(std::vector<T*>& out) const {
    out.clear();
    for (Component* c : _components) {
        if (!c || c->_destroyed || !c->GetGameObject().ActiveInHierarchy()) continue;
        if (auto* typed = dynamic_cast<T*>(c)) out.push_back(typed);
    }
}

template <class T>
void Scene::FindAllObjectsByType(std::vector<T*>& out) const {
    out.clear();
    for (Component* c : _components) {
        if (!c || c->_destroyed) continue;
        if (auto* typed = dynamic_cast<T*>(c)) out.push_back(typed);
    }
}

}  // namespace tb

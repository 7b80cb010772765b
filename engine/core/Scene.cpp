/*
 * Drives objects and their components from creation to release. An object starts pending or
 * registered; registration lists its components, wakes those on active objects and then enables
 * them, and an enabled component waits in the start queue before the frame steps reach it. Destroy
 * requests only queue weak references, and FlushDestroyed carries them out. Callbacks may re-enter
 * the scene at almost any point, so flags are set before the callback they guard, queues are moved
 * out before they are walked, and growing lists are walked by index.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.h"

namespace tb {

// Roots() leaves out pending trees, so a second loop queues those. Objects that still remain after
// the last round get their destruction hooks but no further OnDisable or OnDestroy.
Scene::~Scene() {
    // Callbacks may create or destroy more objects; give them a bounded number of rounds.
    for (int round = 0; round < 8 && !_objects.empty(); ++round) {
        for (GameObject* root : Roots()) Destroy(*root);
        for (auto& object : _objects) {
            if (!object->_registered && !object->_transform.Parent()) Destroy(*object);
        }
        FlushDestroyed();
    }
    for (auto& object : _objects) RunDestructionHooks(*object);
    _objects.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    _objects.push_back(std::move(object));
    if (parent) {
        // False keeps the local values, so the new object sits at its own offset from the parent.
        ref._transform.SetParent(parent, false);
        ref._registered = parent->GetGameObject()._registered;
    } else {
        ref._registered = true;
    }
    return ref;
}

GameObject& Scene::CreatePending(std::string name) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    _objects.push_back(std::move(object));
    return ref;
}

void Scene::Register(GameObject& root) { Register(std::vector<GameObject*>{&root}); }

// The components of all trees are listed before the first Awake, so an Awake can already find
// components of a tree later in `roots`. Objects registered earlier are skipped, which also makes
// a root given twice harmless.
void Scene::Register(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> fresh;
    for (GameObject* root : roots) {
        for (GameObject* object : root->Subtree()) {
            if (object->_registered) continue;
            object->_registered = true;
            fresh.push_back(object);
            for (auto& c : object->_components) _components.push_back(c.get());
        }
    }
    AwakeAll(fresh);
    RefreshAll(fresh);
}

// The parent is set before Build, so the builder already sees the final place in the hierarchy. If
// Build or `beforeRegister` throws, the half-built tree is discarded and the exception goes on to
// the caller; failures in Awake or OnEnable are only logged.
GameObject& Scene::Instantiate(const Template& source, Transform* parent, const BeforeRegister& beforeRegister) {
    GameObject& root = CreatePending(source.Name());
    try {
        if (parent) root._transform.SetParent(parent, false);
        source.Build(root);
        if (beforeRegister) beforeRegister(root);
    } catch (...) {
        Discard(root);
        throw;
    }
    Register(root);
    return root;
}

void Scene::Destroy(GameObject& object) {
    if (object._destroyPending) return;
    object._destroyPending = true;
    // The queue holds weak references because the object may be freed together with an ancestor
    // before its own turn comes.
    _destroyQueue.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component._destroyPending) return;
    component._destroyPending = true;
    _componentDestroyQueue.push_back(&component);
}

// Components go before objects in each round. Requests made by callbacks land in the emptied
// queues and are handled in the next round; what is left after 64 rounds stays queued for the next
// call.
void Scene::FlushDestroyed() {
    for (int round = 0; round < 64 && !(_destroyQueue.empty() && _componentDestroyQueue.empty()); ++round) {
        auto components = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
        for (auto& c : components) {
            if (Component* component = c.Get()) DestroyComponentNow(*component);
        }
        auto objects = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& o : objects) {
            if (GameObject* object = o.Get()) DestroyNow(*object);
        }
    }
    // Forget only blanks slots; they are closed up here, once the rounds are over.
    std::erase(_components, nullptr);
}

// Only the root's flag counts: a whole tree stays or goes with it. The trees remain until the next
// FlushDestroyed, and pending trees are not touched.
void Scene::UnloadNonPersistent() {
    for (GameObject* root : Roots()) {
        if (!root->Persistent()) Destroy(*root);
    }
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> roots;
    for (auto& object : _objects) {
        if (object->_registered && !object->_transform.Parent()) roots.push_back(object.get());
    }
    return roots;
}

GameObject* Scene::Find(std::string_view name) const {
    for (auto& object : _objects) {
        if (object->_registered && !object->_destroyPending && object->Name() == name) return object.get();
    }
    return nullptr;
}

// A Start that enables further components fills the queue again, and those start in the next batch
// of the same call.
void Scene::RunPendingStarts() {
    while (!_pendingStarts.empty()) {
        auto batch = std::move(_pendingStarts);
        _pendingStarts.clear();
        for (Component* c : batch) {
            c->_startQueued = false;
            // One disabled while it waited is skipped without being marked started; with
            // `_startQueued` cleared, Refresh can queue it again when it is next enabled.
            if (!c->_live || c->_started) continue;
            c->_started = true;
            SafeCall(*c, "Start", [c] { c->Start(); });
        }
    }
}

// Walks by index because a step may grow the list and move its storage. A component enabled during
// the frame is passed over until its Start has run.
template <class Step>
void Scene::RunStep(std::string_view name, Step step) {
    // Components added during the walk join at the next frame.
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c && c->_live && c->_started) SafeCall(*c, name, [&] { step(*c); });
    }
}

void Scene::RunFixedUpdate() {
    RunStep("FixedUpdate", [](Component& c) { c.FixedUpdate(); });
}

void Scene::RunUpdate() {
    RunStep("Update", [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdate() {
    RunStep("LateUpdate", [](Component& c) { c.LateUpdate(); });
}

void Scene::ReportFailure(Component& component, std::string_view step, std::string_view what) {
    Log::Error(std::string(step) + " failed in " + component.Description() + ": " + std::string(what));
}

void Scene::OnComponentAttached(Component& component) {
    _components.push_back(&component);
    // On an inactive object the component is only listed; Awake comes through OnActivationChanged
    // once the object becomes active.
    if (!component._gameObject->ActiveInHierarchy()) return;
    component._awoken = true;
    SafeCall(component, "Awake", [&] { component.Awake(); });
    Refresh(component);
}

void Scene::OnActivationChanged(const std::vector<GameObject*>& changed) {
    AwakeAll(changed);
    RefreshAll(changed);
    for (GameObject* object : changed) {
        if (object->ActiveInHierarchy()) continue;
        // By index: what a stopped routine runs may add components.
        for (size_t i = 0; i < object->_components.size(); ++i) object->_components[i]->StopAllRoutines();
    }
}

// Compares what the state should be with `_live` and acts only on a change, so repeated calls are
// harmless. Start is queued after OnEnable and only once in a component's life: enabling it again
// later runs OnEnable alone.
void Scene::Refresh(Component& c) {
    bool live = c._awoken && c._enabled && !c._destroyed && c._gameObject->ActiveInHierarchy();
    if (live == c._live) return;
    c._live = live;
    if (live) {
        SafeCall(c, "OnEnable", [&] { c.OnEnable(); });
        if (!c._started && !c._startQueued) {
            c._startQueued = true;
            _pendingStarts.push_back(&c);
        }
    } else {
        SafeCall(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void Scene::AwakeAll(const std::vector<GameObject*>& objects) {
    for (GameObject* object : objects) {
        // Awake may add components to the same object; those wake up on their own.
        for (size_t i = 0; i < object->_components.size(); ++i) {
            // Checked for each component, since an Awake may deactivate its own object; the rest
            // then wake when it is next activated.
            if (!object->ActiveInHierarchy()) break;
            Component* c = object->_components[i].get();
            if (c->_awoken || c->_destroyed) continue;
            c->_awoken = true;
            SafeCall(*c, "Awake", [c] { c->Awake(); });
        }
    }
}

void Scene::RefreshAll(const std::vector<GameObject*>& objects) {
    for (GameObject* object : objects) {
        for (size_t i = 0; i < object->_components.size(); ++i) Refresh(*object->_components[i]);
    }
}

void Scene::DestroyNow(GameObject& object) {
    // Callbacks may add components and children, which wake at once on an active object; each round takes
    // in what the last one added, so every component that was enabled gets OnDisable, every awoken one
    // OnDestroy, and all OnDisables of a round come before its OnDestroys.
    while (DisableSubtree(object) || MarkSubtreeDestroyed(object)) {
    }
    // Taken after the rounds, so children that callbacks added are freed too.
    auto subtree = object.Subtree();
    std::unordered_set<GameObject*> doomed(subtree.begin(), subtree.end());
    for (GameObject* o : subtree) {
        RunDestructionHooks(*o);
        for (auto& c : o->_components) Forget(*c);
    }
    std::erase_if(_objects, [&](const std::unique_ptr<GameObject>& o) { return doomed.contains(o.get()); });
}

bool Scene::DisableSubtree(GameObject& object) {
    bool any = false;
    for (GameObject* o : object.Subtree()) {
        // By index: OnDisable may add to the list it is called from.
        for (size_t i = 0; i < o->_components.size(); ++i) {
            Component* c = o->_components[i].get();
            if (!c->_live) continue;
            // Cleared directly rather than through Refresh, which would find the component still
            // enabled on an active object and leave it live.
            c->_live = false;
            any = true;
            SafeCall(*c, "OnDisable", [c] { c->OnDisable(); });
        }
    }
    return any;
}

bool Scene::MarkSubtreeDestroyed(GameObject& object) {
    bool any = false;
    for (GameObject* o : object.Subtree()) {
        for (size_t i = 0; i < o->_components.size(); ++i) {
            Component* c = o->_components[i].get();
            if (c->_destroyed || c->_live) continue;  // one an OnDestroy added is disabled first
            // Set before OnDestroy, so that searches by type no longer return the component and
            // Refresh cannot make it live again. One that never woke is marked too but gets no
            // OnDestroy.
            c->_destroyed = true;
            any = true;
            if (c->_awoken) SafeCall(*c, "OnDestroy", [c] { c->OnDestroy(); });
            c->_routines.Cancel();
        }
    }
    return any;
}

void Scene::DestroyComponentNow(Component& c) {
    if (c._destroyed) return;
    if (c._live) {
        c._live = false;
        SafeCall(c, "OnDisable", [&] { c.OnDisable(); });
    }
    c._destroyed = true;
    if (c._awoken) SafeCall(c, "OnDestroy", [&] { c.OnDestroy(); });
    c._routines.Cancel();
    c._destructionHooks.Run();
    // Must come before the erase below, which frees the component: afterwards the scene's lists
    // would hold a dangling pointer.
    Forget(c);
    auto& list = c._gameObject->_components;
    std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

// Blanks the slot instead of removing it, because RunStep may be walking `_components` and relies
// on its indexes and length.
void Scene::Forget(Component& component) {
    std::replace(_components.begin(), _components.end(), &component, static_cast<Component*>(nullptr));
    std::erase(_pendingStarts, &component);
}

void Scene::RunDestructionHooks(GameObject& object) {
    // What is tied to a component (its tasks) may still use it while it ends, so this comes before the free.
    for (size_t i = 0; i < object._components.size(); ++i) object._components[i]->_destructionHooks.Run();
}

// Frees a tree that never reached Register. No OnDisable or OnDestroy is called, but the
// destruction hooks still run, so what is tied to the components ends before their memory goes.
void Scene::Discard(GameObject& root) {
    auto subtree = root.Subtree();
    std::unordered_set<GameObject*> doomed(subtree.begin(), subtree.end());
    for (GameObject* o : subtree) {
        for (auto& c : o->_components) c->_destroyed = true;
        RunDestructionHooks(*o);
    }
    std::erase_if(_objects, [&](const std::unique_ptr<GameObject>& o) { return doomed.contains(o.get()); });
}

}  // namespace tb

/*
 * Resolves services by type within one scope and its parents, creating an object when it is first
 * needed and keeping it for later requests. The constructor maps offered types to registrations;
 * Provide searches that map, then the parents, and Create runs the registration's factory with a
 * provider built on this same container. RunBuildSteps injects what already exists before it
 * creates and initialises the entry points. Objects created here are owned here and end in reverse
 * order of creation.
 */
#include "engine/di/Container.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/IDisposable.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/ParameterProvider.h"

namespace tb::di {

Container::Container(std::shared_ptr<Container> parent,
                     std::vector<std::unique_ptr<Registration>> registrations)
    : _parent(std::move(parent)), _registrations(std::move(registrations)) {
    for (size_t i = 0; i < _registrations.size(); ++i) {
        const Registration& registration = *_registrations[i];
        // Null for a registration without an existing object; ObjectAt takes that as the sign to
        // create it.
        _objects.push_back(registration.Existing);
        // With no offers listed, the service is found under its own type, and its pointer needs no
        // conversion.
        if (registration.Offers.empty())
            Offer(i, {registration.Self, &registration.TypeName, [](void* object) { return object; }});
        for (const Registration::Offer& offer : registration.Offers) Offer(i, offer);
    }
}

// An object enters _owned once its constructor has finished, so what it resolved there stands
// before it and outlives it. Existing objects are not in the list and are left alone.
Container::~Container() {
    for (auto it = _owned.rbegin(); it != _owned.rend(); ++it) {
        Dispose(*it);
        it->Object.reset();
    }
}

void Container::Offer(size_t index, const Registration::Offer& offer) {
    // Only this scope's map is checked, so a child may offer a type its parent offers too, and its
    // own then wins in Find.
    if (!_offers.emplace(offer.Type, Offered{index, offer.ToOffered}).second) {
        throw std::logic_error("one scope offers " + *offer.TypeName + " twice, the second time for " +
                               _registrations[index]->TypeName);
    }
}

void Container::RunBuildSteps(const std::vector<GameObject*>& objectsToInject) {
    // Shared by the registrations and the object trees, so a component found in both is injected
    // once.
    Identities injected;
    for (auto& registration : _registrations) {
        if (registration->Inject && injected.insert(registration->Identity).second) {
            registration->Inject(registration->Existing, *this);
        }
    }
    for (GameObject* root : objectsToInject) InjectTree(*root, injected);
    StartEntryPoints();
}

void Container::StartEntryPoints() {
    for (size_t i = 0; i < _registrations.size(); ++i) {
        if (_registrations[i]->EntryPoint) ObjectAt(i, _registrations[i]->TypeName);
    }
    // A second pass, so that every entry point exists before the first Initialize runs.
    for (size_t i = 0; i < _registrations.size(); ++i) {
        if (_registrations[i]->Initialize) _registrations[i]->Initialize(_objects[i]);
    }
}

void Container::InjectGameObject(GameObject& root) {
    Identities injected;
    InjectTree(root, injected);
}

void Container::InjectTree(GameObject& root, Identities& injected) {
    for (GameObject* object : root.Subtree()) {
        // By index: a Construct may add components to its own object.
        for (size_t i = 0; i < object->Components().size(); ++i) {
            Component& component = *object->Components()[i];
            if (injected.insert(&component).second) component.Inject(*this);
        }
    }
}

GameObject& Container::Instantiate(const Template& source, Transform* parent) {
    Scene& scene = parent ? parent->GetGameObject().GetScene() : World::Current().GetScene();
    return scene.Instantiate(source, parent, [this](GameObject& root) { InjectGameObject(root); });
}

std::shared_ptr<IObjectResolver> Container::CreateScope(
    const std::function<void(ContainerBuilder&)>& configure) {
    ContainerBuilder builder;
    configure(builder);
    // shared_from_this needs a container already held by a shared_ptr; the new scope gets this one
    // as its parent.
    return builder.Build(shared_from_this());
}

void* Container::Provide(std::type_index type, std::string_view typeName, std::string_view requester) {
    // Answered before the map, so a service receives the scope that resolves it. The cast matters
    // because the caller turns the void pointer straight back into the requested type.
    if (type == typeid(IObjectResolver)) return static_cast<IObjectResolver*>(this);
    if (void* found = Find(type, requester)) return found;
    throw std::runtime_error("no registration for " + std::string(typeName) + ", needed by " +
                             std::string(requester));
}

void* Container::Find(std::type_index type, std::string_view requester) {
    if (auto it = _offers.find(type); it != _offers.end())
        return it->second.ToOffered(ObjectAt(it->second.Index, requester));
    // The parent creates and keeps the object itself, so its dependencies are resolved from the
    // parent and not from the scope that asked.
    return _parent ? _parent->Find(type, requester) : nullptr;
}

void* Container::ObjectAt(size_t index, std::string_view requester) {
    const Registration& registration = *_registrations[index];
    // A tracked object can end before this scope does; the check keeps its stale pointer from
    // being handed out.
    if (registration.Tracked && registration.Life.expired()) {
        throw std::runtime_error("the " + registration.TypeName +
                                 " registered with this scope was destroyed, needed by " +
                                 std::string(requester));
    }
    return _objects[index] ? _objects[index] : Create(index);
}

void* Container::Create(size_t index) {
    // _constructing is the stack of creations in progress; meeting an index again means the object
    // needs itself.
    if (std::ranges::find(_constructing, index) != _constructing.end())
        throw std::runtime_error(CycleText(index));
    const Registration& registration = *_registrations[index];
    ParameterProvider provider(registration.Parameters, *this);
    _constructing.push_back(index);
    Registration::Instance object(nullptr, nullptr);
    try {
        object = registration.Create(provider, registration.TypeName);
    } catch (...) {
        // Without this a later attempt would be reported as a cycle. Nothing has been stored yet,
        // so that attempt starts afresh.
        _constructing.pop_back();
        throw;
    }
    _constructing.pop_back();
    void* raw = object.get();
    IDisposable* disposable = registration.AsDisposable ? registration.AsDisposable(raw) : nullptr;
    _owned.push_back({std::move(object), disposable, &registration.TypeName});
    _objects[index] = raw;
    return raw;
}

std::string Container::CycleText(size_t index) const {
    std::string text = "circular dependency: ";
    // Starts where the cycle does: with X, A, B under construction and A requested again, the text
    // reads A -> B -> A, without X.
    auto first = std::ranges::find(_constructing, index);
    for (auto it = first; it != _constructing.end(); ++it) text += _registrations[*it]->TypeName + " -> ";
    return text + _registrations[index]->TypeName;
}

void Container::Dispose(const Owned& owned) {
    if (!owned.Disposable) return;
    // A destructor cannot pass the failure on; log it and go on with the rest of the scope.
    try {
        owned.Disposable->Dispose();
    } catch (const std::exception& e) {
        Log::Error("disposing " + *owned.TypeName + " failed: " + e.what());
    } catch (...) {
        Log::Error("disposing " + *owned.TypeName + " failed: unknown error");
    }
}

}  // namespace tb::di

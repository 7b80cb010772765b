#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/IDisposable.h"
#include "engine/core/Trackable.h"
#include "engine/core/TypeName.h"
#include "engine/di/Constructor.h"
#include "engine/di/IInitializable.h"
#include "engine/di/RegistrationBuilder.h"

namespace tb {
class GameObject;
}

namespace tb::di {

class Container;

// Collects a scope's registrations, then builds the scope. Building runs, in this order:
//   1. the registered scene components' Construct, in registration order;
//   2. the Construct of every component on the objects given to InjectOnBuild, in the order given
//      (trees parents first; a component already injected in step 1 is not injected again);
//   3. every entry point is created, in registration order, then each is initialised in that order.
// So an entry point's constructor and Initialize see fully injected scene components.
class ContainerBuilder {
public:
    // One object of T, constructed on first request from this scope or a child and kept for the scope's life.
    template <class T>
    RegistrationBuilder<T> RegisterSingleton();

    // A single shared instance created when the scope is built; Initialize runs right after when T is an
    // IInitializable. Like every object the scope creates, it is disposed with the scope if it is an
    // IDisposable.
    template <class T>
    RegistrationBuilder<T> RegisterEntryPoint();

    // An object that already exists, handed out unchanged: never injected, never disposed. A Trackable (any
    // component) is held weakly: asking for it once it has been destroyed is an error naming it.
    template <class T>
    RegistrationBuilder<T> RegisterInstance(T& instance);

    // A scene component, or a plain object held by one: its Construct runs when the scope is built, then it
    // is handed out like an existing instance (held weakly like one). Never disposed by the scope.
    template <class T>
    RegistrationBuilder<T> RegisterComponent(T& component);

    // Every component of the tree rooted at `root` is injected when the scope is built.
    void InjectOnBuild(GameObject& root) { _objectsToInject.push_back(&root); }

    // Builds the scope with `parent` as its fallback; the builder is empty afterwards. A failing build step
    // propagates, and whatever the scope had created by then is disposed.
    std::shared_ptr<Container> Build(std::shared_ptr<Container> parent = nullptr);

private:
    template <class T>
    Registration& Add();
    template <class T>
    Registration& AddConstructed();
    template <class T>
    Registration& AddExisting(T& object);

    std::vector<std::unique_ptr<Registration>>
        _registrations;  // boxed: builders keep references while more are added
    std::vector<GameObject*> _objectsToInject;
};

template <class T>
Registration& ContainerBuilder::Add() {
    _registrations.push_back(std::make_unique<Registration>(typeid(T), TypeName<T>()));
    return *_registrations.back();
}

template <class T>
Registration& ContainerBuilder::AddConstructed() {
    Registration& registration = Add<T>();
    registration.Create = [](IInstanceProvider& provider, const std::string& requester) {
        return Registration::Instance(Constructor<T>::New(provider, requester).release(),
                                      [](void* object) { delete static_cast<T*>(object); });
    };
    if constexpr (std::is_base_of_v<IDisposable, T>) {
        registration.AsDisposable = [](void* object) -> IDisposable* { return static_cast<T*>(object); };
    }
    return registration;
}

template <class T>
Registration& ContainerBuilder::AddExisting(T& object) {
    Registration& registration = Add<T>();
    registration.Existing = &object;
    if constexpr (std::is_base_of_v<Trackable, T>) {
        registration.Life = static_cast<const Trackable&>(object).LifeToken();
        registration.Tracked = true;
    }
    return registration;
}

template <class T>
RegistrationBuilder<T> ContainerBuilder::RegisterSingleton() {
    return RegistrationBuilder<T>(AddConstructed<T>());
}

template <class T>
RegistrationBuilder<T> ContainerBuilder::RegisterEntryPoint() {
    Registration& registration = AddConstructed<T>();
    registration.EntryPoint = true;
    if constexpr (std::is_base_of_v<IInitializable, T>) {
        registration.Initialize = [](void* object) {
            static_cast<IInitializable*>(static_cast<T*>(object))->Initialize();
        };
    }
    return RegistrationBuilder<T>(registration);
}

template <class T>
RegistrationBuilder<T> ContainerBuilder::RegisterInstance(T& instance) {
    return RegistrationBuilder<T>(AddExisting(instance));
}

template <class T>
RegistrationBuilder<T> ContainerBuilder::RegisterComponent(T& component) {
    Registration& registration = AddExisting(component);
    if constexpr (std::is_base_of_v<Component, T>) {
        // Through the injector the component was added with: its most derived Construct, and its object's
        // name in error messages.
        registration.Identity = static_cast<const Component*>(&component);
        registration.Inject = [](void* object, IInstanceProvider& provider) {
            static_cast<Component*>(static_cast<T*>(object))->Inject(provider);
        };
    } else {
        registration.Identity = &component;
        registration.Inject = [](void* object, IInstanceProvider& provider) {
            InjectInto(*static_cast<T*>(object), provider, TypeName<T>());
        };
    }
    return RegistrationBuilder<T>(registration);
}

}  // namespace tb::di

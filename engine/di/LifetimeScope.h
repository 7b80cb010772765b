#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"

namespace tb::di {

// A scene component that owns one container scope. A subclass says what the scope holds in Configure;
// the scene data gives the parent scope and the objects whose components the scope injects when it is
// built. StartScene builds every scope of a scene before anything in it wakes up. Destroying the
// component disposes the scope.
class LifetimeScope : public Component {
public:
    LifetimeScope* ParentScope() const { return _parent.Get(); }
    // A parent that would make the scope its own ancestor is refused, naming the scopes of the loop.
    void SetParentScope(LifetimeScope* parent);

    // The scope's list of scene objects to inject (each with its whole tree).
    void AddObjectToInject(GameObject& object) { _objectsToInject.emplace_back(object); }

    // Builds the parent scope first if it has not been built yet, then this one; once built, does nothing.
    void Build();
    // Null until built.
    Container* GetContainer() const { return _container.get(); }

    void OnDestroy() override { _container.reset(); }

protected:
    virtual void Configure(ContainerBuilder& builder);

private:
    WeakRef<LifetimeScope> _parent;
    std::vector<WeakRef<GameObject>> _objectsToInject;
    std::shared_ptr<Container> _container;
};

}  // namespace tb::di

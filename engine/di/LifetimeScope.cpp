#include "engine/di/LifetimeScope.h"

namespace tb::di {

void LifetimeScope::Build() {
    if (_container) return;
    std::shared_ptr<Container> parent;
    if (LifetimeScope* parentScope = _parent.Get()) {
        parentScope->Build();
        parent = parentScope->_container;
    }
    ContainerBuilder builder;
    Configure(builder);
    for (const WeakRef<GameObject>& object : _objectsToInject) {
        if (GameObject* alive = object.Get()) builder.InjectOnBuild(*alive);
    }
    _container = builder.Build(std::move(parent));
}

void LifetimeScope::Configure(ContainerBuilder&) {}

}  // namespace tb::di

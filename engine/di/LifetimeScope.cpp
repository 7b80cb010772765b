/*
 * Links lifetime scopes into a parent chain and builds each one's container at most once between
 * destructions. Build climbs the chain first, so a parent's container exists before it is passed
 * down as the fallback. SetParentScope refuses loops, which that recursion needs in order to end.
 */
#include "engine/di/LifetimeScope.h"

#include <stdexcept>
#include <string>

namespace tb::di {

void LifetimeScope::SetParentScope(LifetimeScope* parent) {
    // The chain above `parent` has no loop (every link was checked when it was made), so this ends.
    for (LifetimeScope* scope = parent; scope; scope = scope->ParentScope()) {
        if (scope != this) continue;
        std::string chain = "'" + Name() + "'";
        // With A under B, giving B the parent A yields 'B' -> 'A' -> 'B'.
        for (LifetimeScope* link = parent; link != this; link = link->ParentScope())
            chain += " -> '" + link->Name() + "'";
        throw std::invalid_argument("a lifetime scope cannot be its own ancestor: " + chain + " -> '" +
                                    Name() + "'");
    }
    _parent = parent;
}

void LifetimeScope::Build() {
    if (_container) return;
    std::shared_ptr<Container> parent;
    if (LifetimeScope* parentScope = _parent.Get()) {
        parentScope->Build();
        parent = parentScope->_container;
    }
    ContainerBuilder builder;
    Configure(builder);
    // The list holds objects weakly, so one destroyed since it was added is skipped.
    for (const WeakRef<GameObject>& object : _objectsToInject) {
        if (GameObject* alive = object.Get()) builder.InjectOnBuild(*alive);
    }
    _container = builder.Build(std::move(parent));
}

void LifetimeScope::Configure(ContainerBuilder&) {}

}  // namespace tb::di

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Injection.h"
#include "engine/core/TypeName.h"

namespace tb {
class GameObject;
class Template;
class Transform;
}  // namespace tb

namespace tb::di {

class ContainerBuilder;

// What game code sees of a container scope: resolve a type, inject an existing object through its
// Construct, and make template copies whose components are all injected before they wake up.
class IObjectResolver : public IInstanceProvider {
public:
    template <class T>
    T& Resolve() {
        return *static_cast<T*>(Provide(typeid(T), TypeName<T>(), "a Resolve call"));
    }

    // Runs target.Construct(...) with its parameters resolved here; nothing happens without a Construct.
    template <class T>
    void Inject(T& target) {
        InjectInto(target, *this, TypeName<T>());
    }

    // Injects every component of the tree rooted at `root`, parents first, in component order.
    virtual void InjectGameObject(GameObject& root) = 0;

    // Instantiates the template under `parent`, injecting every component of the copy before its Awake.
    virtual GameObject& Instantiate(const Template& source, Transform* parent = nullptr) = 0;

    // A scope below this one: it offers what `configure` registers and, for the rest, what this scope
    // offers, and keeps this scope alive. Built at once, as ContainerBuilder::Build builds.
    virtual std::shared_ptr<IObjectResolver> CreateScope(
        const std::function<void(ContainerBuilder&)>& configure) = 0;

protected:
    ~IObjectResolver() = default;
};

}  // namespace tb::di

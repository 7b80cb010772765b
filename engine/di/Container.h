#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/di/IObjectResolver.h"
#include "engine/di/Registration.h"

namespace tb::di {

// A built scope. It hands out what it has registered, and falls back to its parent for the rest; it is
// itself resolvable as IObjectResolver (the nearest scope answers). Objects it constructs are created
// once, on first request from this scope or a child, with their constructor parameters resolved from this
// scope (never from the child that asked). A child keeps its parent alive.
//
// When the scope goes, the objects it constructed (entry points and single shared instances) are disposed
// if they are IDisposable and destroyed, newest first; existing instances and components are left alone.
class Container final : public IObjectResolver, public std::enable_shared_from_this<Container> {
public:
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    ~Container();

    // Fails with "no registration for <type>, needed by <requester>" when neither this scope nor an
    // ancestor offers the type, with "the <type> registered with this scope was destroyed, needed by
    // <requester>" when the existing object offered has gone, and with "circular dependency: A -> B -> A"
    // when constructing the object needs the object itself.
    void* Provide(std::type_index type, std::string_view typeName, std::string_view requester) override;
    void InjectGameObject(GameObject& root) override;
    // The copy goes into the parent's scene, or the current world's scene when it has no parent.
    GameObject& Instantiate(const Template& source, Transform* parent = nullptr) override;
    std::shared_ptr<IObjectResolver> CreateScope(
        const std::function<void(ContainerBuilder&)>& configure) override;

    Container* Parent() const { return _parent.get(); }

private:
    friend class ContainerBuilder;

    struct Offered {
        size_t Index;
        Registration::Cast ToOffered;
    };
    struct Owned {
        Registration::Instance Object;
        IDisposable* Disposable;
        const std::string* TypeName;
    };
    using Identities = std::unordered_set<const void*>;

    Container(std::shared_ptr<Container> parent, std::vector<std::unique_ptr<Registration>> registrations);
    void Offer(size_t index, const Registration::Offer& offer);
    // The build steps, in the order ContainerBuilder documents.
    void RunBuildSteps(const std::vector<GameObject*>& objectsToInject);
    void StartEntryPoints();
    void InjectTree(GameObject& root, Identities& injected);

    void* Find(std::type_index type, std::string_view requester);
    void* ObjectAt(size_t index, std::string_view requester);
    void* Create(size_t index);
    std::string CycleText(size_t index) const;
    static void Dispose(const Owned& owned);

    std::shared_ptr<Container> _parent;
    std::vector<std::unique_ptr<Registration>> _registrations;
    std::vector<void*> _objects;  // per registration; null until constructed
    std::unordered_map<std::type_index, Offered> _offers;
    std::vector<size_t> _constructing;  // the chain of registrations being constructed right now
    std::vector<Owned> _owned;          // in creation order
};

}  // namespace tb::di

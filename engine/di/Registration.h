#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Injection.h"

namespace tb {
class IDisposable;
}

namespace tb::di {

// One entry of a scope, type-erased: where its object comes from, which types it is offered as, and what
// the scope does with it at build and at teardown. Objects travel as `void*` holding the registered T*;
// every conversion to another type goes through a cast recorded while T was still known.
struct Registration {
    using Cast = void* (*)(void*);
    using Instance = std::unique_ptr<void, void (*)(void*)>;
    using Factory = Instance (*)(IInstanceProvider& provider, const std::string& requester);

    struct Offer {
        std::type_index Type;
        const std::string* TypeName;
        Cast ToOffered;
    };
    struct Parameter {
        std::type_index Type;
        void* Value;
    };

    Registration(std::type_index self, std::string typeName) : Self(self), TypeName(std::move(typeName)) {}

    std::type_index Self;
    std::string TypeName;
    std::vector<Offer> Offers;  // empty means offered as itself
    std::vector<Parameter> Parameters;

    // Constructed by the scope (single shared instances and entry points)...
    Factory Create = nullptr;
    bool EntryPoint = false;
    void (*Initialize)(void*) = nullptr;
    IDisposable* (*AsDisposable)(void*) = nullptr;

    // ...or already there (existing instances and scene components).
    void* Existing = nullptr;
    // For an existing Trackable, which the scene may destroy while the scope lives: its life token.
    std::weak_ptr<const void> Life;
    bool Tracked = false;
    void (*Inject)(void*, IInstanceProvider&) = nullptr;  // scene components only
    const void* Identity = nullptr;                       // the object as the scene's tree walk sees it
};

}  // namespace tb::di

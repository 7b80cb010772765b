#pragma once

#include <optional>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "CodeBase/Game/IMonoEventListener.h"
#include "CodeBase/Game/MonoEventListener.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/IObjectResolver.h"

namespace Pomrel::Game {

// The members an installer subclass declares, in declaration order, and the installer itself as their
// owner. Each is added with its static type, so that injection can deduce the object's Construct and the
// installer's scope can offer it. A value member is added as itself, a pointer member (an engine part, a
// smart pointer's get()) as its current object; a member that holds no object is left out.
class MemberList {
public:
    struct Member {
        void* Object;
        void (*Inject)(void* object, tb::di::IObjectResolver& resolver);
        IMonoEventListener* Listener;  // set only for a marked member whose object is a listener
        std::type_index Type;
        void (*Offer)(void* object, tb::di::ContainerBuilder& builder);
    };

    // The installer, as its most derived class: its scope offers it to the members.
    template <class T>
    void Owner(T& owner) {
        _owner = Member{&owner, nullptr, nullptr, typeid(T), &OfferAs<T>};
    }

    template <class T>
    void Add(T& object) {
        Append(&object, false);
    }
    template <class T>
    void Add(T* object) {
        Append(object, false);
    }
    template <class T>
    void Add(MonoEventListener, T& object) {
        Append(&object, true);
    }
    template <class T>
    void Add(MonoEventListener, T* object) {
        Append(object, true);
    }

    const std::vector<Member>& Members() const { return _members; }

    // Registers the owner and the members as existing instances, each offered as its own type: the first
    // object of a type wins, so that a type the scope offers is never offered twice.
    void OfferAll(tb::di::ContainerBuilder& builder) const;

private:
    template <class T>
    void Append(T* object, bool marked);
    template <class T>
    static IMonoEventListener* AsListener(T* object);
    template <class T>
    static void OfferAs(void* object, tb::di::ContainerBuilder& builder) {
        builder.RegisterInstance(*static_cast<T*>(object));
    }

    std::optional<Member> _owner;
    std::vector<Member> _members;
};

template <class T>
void MemberList::Append(T* object, bool marked) {
    if (!object) return;
    auto inject = [](void* target, tb::di::IObjectResolver& resolver) {
        resolver.Inject(*static_cast<T*>(target));
    };
    _members.push_back({object, inject, marked ? AsListener(object) : nullptr, typeid(T), &OfferAs<T>});
}

template <class T>
IMonoEventListener* MemberList::AsListener(T* object) {
    if constexpr (std::is_base_of_v<IMonoEventListener, T>) {
        return object;
    } else if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<IMonoEventListener*>(object);
    } else {
        return nullptr;
    }
}

}  // namespace Pomrel::Game

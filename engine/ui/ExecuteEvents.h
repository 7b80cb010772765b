#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/PointerEventData.h"

namespace tb::ui {

// Delivery of pointer events to handler interfaces: to every enabled component of an object that
// implements the interface, each call guarded so that one failing handler does not stop the others.
class ExecuteEvents {
public:
    template <class Handler>
    using Method = void (Handler::*)(const PointerEventData&);

    // The nearest object from `from` upwards with an enabled `Handler`, or null.
    template <class Handler>
    static GameObject* FindHandler(GameObject* from);

    // Calls `method` on the enabled `Handler`s of `target`; false when it has none.
    template <class Handler>
    static bool Execute(GameObject* target, Method<Handler> method, const PointerEventData& data,
                        std::string_view step);

private:
    template <class Handler>
    static bool Handles(const GameObject& object);
};

template <class Handler>
bool ExecuteEvents::Handles(const GameObject& object) {
    for (const auto& component : object.Components()) {
        if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) return true;
    }
    return false;
}

template <class Handler>
GameObject* ExecuteEvents::FindHandler(GameObject* from) {
    for (Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent()) {
        if (Handles<Handler>(t->GetGameObject())) return &t->GetGameObject();
    }
    return nullptr;
}

template <class Handler>
bool ExecuteEvents::Execute(GameObject* target, Method<Handler> method, const PointerEventData& data,
                            std::string_view step) {
    if (!target) return false;
    bool handled = false;
    // By index: a handler may add components to its object.
    for (size_t i = 0; i < target->Components().size(); ++i) {
        Component& component = *target->Components()[i];
        auto* handler = dynamic_cast<Handler*>(&component);
        if (!handler || !component.IsActiveAndEnabled()) continue;
        handled = true;
        Scene::SafeCall(component, step, [&] { (handler->*method)(data); });
    }
    return handled;
}

}  // namespace tb::ui

#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/IDisposable.h"
#include "engine/input/InputActionAsset.h"

namespace Pomrel::Game {

// The typed wrapper over the game's action set: the "Sphere" map and its "Move" and "Exit" actions,
// looked up once by name, and the map's callback-receiver contract. Everything else forwards to the
// owned set unchanged.
class Controls : public tb::IDisposable {
public:
    using CallbackContext = tb::input::CallbackContext;

    // Receives every phase of both actions once added with AddCallbacks.
    class ISphereActions {
    public:
        virtual void OnMove(const CallbackContext& context) = 0;
        virtual void OnExit(const CallbackContext& context) = 0;

    protected:
        ~ISphereActions() = default;
    };

    // A view of the "Sphere" map; cheap to make, valid while its Controls is.
    class SphereActions {
    public:
        explicit SphereActions(Controls& wrapper) : _wrapper(wrapper) {}

        tb::input::InputAction& Move() const;
        tb::input::InputAction& Exit() const;
        tb::input::InputActionMap& Get() const;
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool Enabled() const { return Get().Enabled(); }

        // Null and already listed receivers are ignored.
        void AddCallbacks(ISphereActions* receiver) const;
        void RemoveCallbacks(ISphereActions* receiver) const;
        // Replaces every listed receiver with this one.
        void SetCallbacks(ISphereActions* receiver) const;

    private:
        Controls& _wrapper;
    };

    // Takes the set built from the description. Throws tb::input::NotFoundError when it has no
    // "Sphere" map or the map lacks "Move" or "Exit".
    explicit Controls(std::unique_ptr<tb::input::InputActionAsset> asset);

    // Destroys the action set; the wrapper must not be used afterwards.
    void Dispose() override;

    tb::input::InputActionAsset& Asset() const { return Live(_asset.get()); }
    SphereActions Sphere() { return SphereActions(*this); }

    const std::vector<std::string>& ControlSchemes() const { return Asset().ControlSchemes(); }
    std::vector<tb::input::InputBinding> Bindings() const { return Asset().Bindings(); }
    bool Contains(const tb::input::InputAction& action) const { return Asset().Contains(action); }
    tb::input::InputActionAsset::ActionIterator begin() const { return Asset().begin(); }
    tb::input::InputActionAsset::ActionIterator end() const { return Asset().end(); }
    void Enable() { Asset().Enable(); }
    void Disable() { Asset().Disable(); }
    tb::input::InputAction* FindAction(std::string_view actionNameOrId, bool throwIfNotFound = false) const {
        return Asset().FindAction(actionNameOrId, throwIfNotFound);
    }
    int FindBinding(const tb::input::InputBinding& bindingMask, tb::input::InputAction*& action) const {
        return Asset().FindBinding(bindingMask, action);
    }

private:
    using Token = tb::input::InputAction::Callbacks::Token;
    struct Receiver {
        ISphereActions* Target;
        Token Move[3];  // started, performed, canceled
        Token Exit[3];
    };

    // Use after Dispose is a programmer error that must not reach freed memory.
    template <class T>
    static T& Live(T* target);
    void UnregisterCallbacks(const Receiver& receiver);

    std::unique_ptr<tb::input::InputActionAsset> _asset;
    tb::input::InputActionMap* _sphere;
    tb::input::InputAction* _sphereMove;
    tb::input::InputAction* _sphereExit;
    std::vector<Receiver> _sphereCallbackReceivers;
};

template <class T>
T& Controls::Live(T* target) {
    if (!target) throw std::logic_error("Controls used after Dispose");
    return *target;
}

}  // namespace Pomrel::Game

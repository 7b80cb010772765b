/*
 * Looks up the "Sphere" actions once and connects receivers to them. Adding a receiver makes six
 * subscriptions, three phases for each of two actions, and their tokens are kept in its list
 * entry, because removal works by token. After Dispose the cached pointers are null, which the
 * accessors turn into an exception.
 */
#include "CodeBase/Game/Input/Controls.h"

#include <algorithm>

namespace Pomrel::Game {
namespace {

using tb::input::InputAction;
using Token = InputAction::Callbacks::Token;

// Subscribes one receiver method to the three phases of an action, in phase order.
template <class Method>
void Subscribe(InputAction& action, Controls::ISphereActions* receiver, Method method, Token (&tokens)[3]) {
    // The handler keeps the bare receiver pointer, so a receiver must be removed before it is
    // destroyed.
    auto handler = [receiver, method](const Controls::CallbackContext& context) {
        (receiver->*method)(context);
    };
    tokens[0] = action.Started.Subscribe(handler);
    tokens[1] = action.Performed.Subscribe(handler);
    tokens[2] = action.Canceled.Subscribe(handler);
}

void Unsubscribe(InputAction& action, const Token (&tokens)[3]) {
    action.Started.Unsubscribe(tokens[0]);
    action.Performed.Unsubscribe(tokens[1]);
    action.Canceled.Unsubscribe(tokens[2]);
}

}  // namespace

// Members are initialised in the order the class declares them, and each lookup uses an earlier
// member, so _asset must stay declared before _sphere, and _sphere before the actions.
Controls::Controls(std::unique_ptr<tb::input::InputActionAsset> asset)
    : _asset(std::move(asset)),
      _sphere(_asset->FindActionMap("Sphere", true)),
      _sphereMove(_sphere->FindAction("Move", true)),
      _sphereExit(_sphere->FindAction("Exit", true)) {}

// The subscriptions live in the actions, so they are not undone one by one. A second call finds
// everything already empty and changes nothing.
void Controls::Dispose() {
    _sphereCallbackReceivers.clear();
    _sphere = nullptr;
    _sphereMove = nullptr;
    _sphereExit = nullptr;
    _asset.reset();
}

// Uses the action pointers without the Live check. That holds because Dispose empties the receiver
// list, so no entry is left to reach this point afterwards.
void Controls::UnregisterCallbacks(const Receiver& receiver) {
    Unsubscribe(*_sphereMove, receiver.Move);
    Unsubscribe(*_sphereExit, receiver.Exit);
}

tb::input::InputAction& Controls::SphereActions::Move() const { return Live(_wrapper._sphereMove); }

tb::input::InputAction& Controls::SphereActions::Exit() const { return Live(_wrapper._sphereExit); }

tb::input::InputActionMap& Controls::SphereActions::Get() const { return Live(_wrapper._sphere); }

void Controls::SphereActions::AddCallbacks(ISphereActions* receiver) const {
    auto& receivers = _wrapper._sphereCallbackReceivers;
    if (!receiver || std::any_of(receivers.begin(), receivers.end(),
                                 [&](const Receiver& r) { return r.Target == receiver; })) {
        return;
    }
    // The entry is listed only once all its tokens are filled in. After Dispose, Move() throws
    // here before anything is listed.
    Receiver entry{receiver, {}, {}};
    Subscribe(Move(), receiver, &ISphereActions::OnMove, entry.Move);
    Subscribe(Exit(), receiver, &ISphereActions::OnExit, entry.Exit);
    receivers.push_back(entry);
}

void Controls::SphereActions::RemoveCallbacks(ISphereActions* receiver) const {
    auto& receivers = _wrapper._sphereCallbackReceivers;
    auto it = std::find_if(receivers.begin(), receivers.end(),
                           [&](const Receiver& r) { return r.Target == receiver; });
    if (it == receivers.end()) return;
    // Copied because erasing invalidates the iterator, while the tokens are still needed to
    // unsubscribe.
    Receiver entry = *it;
    receivers.erase(it);
    _wrapper.UnregisterCallbacks(entry);
}

void Controls::SphereActions::SetCallbacks(ISphereActions* receiver) const {
    for (const Receiver& entry : _wrapper._sphereCallbackReceivers) _wrapper.UnregisterCallbacks(entry);
    _wrapper._sphereCallbackReceivers.clear();
    // The list is empty by now, so a receiver that was listed before is subscribed afresh, and
    // null simply leaves no receivers.
    AddCallbacks(receiver);
}

}  // namespace Pomrel::Game

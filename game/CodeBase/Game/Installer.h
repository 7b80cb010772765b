#pragma once

#include <memory>

#include "CodeBase/Game/GameManager.h"
#include "CodeBase/Game/IAwakeListener.h"
#include "CodeBase/Game/IDisableListener.h"
#include "CodeBase/Game/IEnableListener.h"
#include "CodeBase/Game/IMonoEventListener.h"
#include "CodeBase/Game/IMonoEventListenerProvider.h"
#include "CodeBase/Game/IStartListener.h"
#include "CodeBase/Game/MemberList.h"
#include "CodeBase/Infrastructure/IdentitySet.h"
#include "engine/core/Component.h"
#include "engine/core/IDisposable.h"
#include "engine/core/WeakRef.h"
#include "engine/di/IObjectResolver.h"

namespace Pomrel::Game {

// A component that makes the plain objects it holds behave like components: at creation it has the
// container inject every member and collects the marked members that are listeners; it passes its
// own creation, enabling, first frame, disabling and destruction on to them, and keeps them
// registered with GameManager while it is enabled.
//
// The members are injected from a scope of the installer's own, below the one that injected it, which
// offers the installer and its members each as its own type: a part that asks for its owner (the ball's
// movement for the Player) gets its own, whatever else the scene holds.
//
// A subclass declares its members by overriding DeclareMembers:
//
//     void DeclareMembers(MemberList& members) override {
//         members.Owner(*this);                          // offered to the members
//         members.Add(Body);                             // injected only
//         members.Add(MonoEventListener{}, _ballPaint);  // injected, collected if a listener
//     }
class Installer : public tb::Component, public IMonoEventListenerProvider {
public:
    // Must run before the creation step: discovery injects through the resolver.
    void Construct(tb::di::IObjectResolver& objectResolver, GameManager& gameManager);

    // Walks the declared members in order: injects each, and yields it next when it is marked and a
    // mono-event listener. A failing injection ends the walk.
    void ProvideListeners(const ListenerSink& take) override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The members the most derived class declares, in declaration order, marked or not.
    virtual void DeclareMembers(MemberList& members) = 0;

    // Files a listener into every set whose role it plays; null and repeats change nothing.
    void AddListener(IMonoEventListener* listener);

    // Filled once, at creation, and never emptied.
    Infrastructure::IdentitySet<IAwakeListener> AwakeListeners;
    Infrastructure::IdentitySet<IEnableListener> EnableListeners;
    Infrastructure::IdentitySet<IStartListener> StartListeners;
    Infrastructure::IdentitySet<IDisableListener> DisableListeners;
    Infrastructure::IdentitySet<tb::IDisposable> Disposables;
    Infrastructure::IdentitySet<IMonoEventListener> MonoEventListeners;

private:
    tb::di::IObjectResolver* _objectResolver = nullptr;
    // Made at creation; kept while members may still resolve through it, until destruction.
    std::shared_ptr<tb::di::IObjectResolver> _scope;
    // Weak: when the world is torn down, GameManager's object may go before this one is disabled.
    tb::WeakRef<GameManager> _gameManager;
};

}  // namespace Pomrel::Game
